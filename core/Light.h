#pragma once
// A directional light: the renderer lights the scene along its object's forward axis.
#include "core/Component.h"
#include "core/Describe.h"
#include "core/Math.h"

namespace core {

class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    static void describe(TypeBuilder<Light>& t);
};

}  // namespace core
