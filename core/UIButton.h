#pragma once
// A pressable UI button. Its click runs the bindings in `onClick` in order:
// each names a target object, a component type on it (scene name) and one of
// that type's registered operations, with an optional argument.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Describe.h"
#include "core/Ref.h"

namespace core {

struct ButtonBinding {
    Ref<GameObject> target;
    std::string type;    // e.g. "Sandwich.UIManager"
    std::string method;  // a registered operation of that type
    OpArg arg;
    static void describe(RecordBuilder<ButtonBinding>& r);
};

class UIButton : public Component {
public:
    std::vector<ButtonBinding> onClick;
    // A button that is not interactable takes no presses and does not click.
    bool interactable = true;
    // The clip asset a click plays; a scene without that clip plays nothing,
    // and an empty name, or no bindings, keeps the button silent.
    std::string clickClip = "ui_tap";

    // Clicks as the player would: plays the click clip and runs every binding
    // in order when the button is active, enabled and interactable. A
    // binding whose target, type or
    // operation is missing is one error line naming this button's object,
    // and the others still run; a throw inside an operation ends that call
    // only. Returns whether the bindings ran.
    bool click();
    // Runs `bindings` in order as a click does: a binding whose target, type
    // or operation is missing is one error line, `owner` + "[i]." + the key
    // at fault, and the others still run; a throw inside an operation ends
    // that call only.
    static void runBindings(const std::vector<ButtonBinding>& bindings, const std::string& owner);

    static void describe(TypeBuilder<UIButton>& t);
};

}  // namespace core
