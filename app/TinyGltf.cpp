// The glTF loader's implementation, in a file of its own: it is slow to
// compile and never changes.
#define TINYGLTF_IMPLEMENTATION
#include "app/Gltf.h"
