#pragma once
// The glTF loader as every file here includes it: the same switches in each,
// since they change inline code. Images are not decoded (models are coloured
// by vertex colours and material factors) and the loader never touches the
// file system: a model's bytes are read by us.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
// Its writer uses file streams even when its file system is off.
#include <fstream>
#include <tiny_gltf.h>
