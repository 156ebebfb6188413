/*
 * Carries a click from a button to the operations bound to it. Bindings are read from scene data,
 * where the type of the stored value picks the argument's type, and are checked once references
 * resolve. A click resolves each binding again and calls them in list order; one that cannot be
 * resolved is logged and skipped, and the rest still run.
 */
#include "core/UIButton.h"

#include "core/AudioSystem.h"
#include "core/BindingCheck.h"
#include "core/Engine.h"
#include "core/Registration.h"

namespace core {

// Integers are tested before numbers in general, so 3 is kept as an int and 2.5 as a float. Null
// means no argument.
void FieldCodec<OpArg>::read(const SceneValue& j, OpArg& out, FieldReader&, const std::string& path) {
    if (j.isNull())
        out = std::monostate{};
    else if (j.isBool())
        out = j.asBool();
    else if (j.isInteger())
        out = static_cast<int>(j.asInt64());
    else if (j.isNumber())
        out = static_cast<float>(j.asDouble());
    else if (j.isString())
        out = j.asString();
    else
        throwFieldError(path, "a number, string or boolean", j);
}

FieldValue FieldCodec<OpArg>::value(const OpArg& v) {
    if (auto* i = std::get_if<int>(&v)) return FieldCodec<int>::value(*i);
    if (auto* f = std::get_if<float>(&v)) return FieldCodec<float>::value(*f);
    if (auto* s = std::get_if<std::string>(&v)) return FieldCodec<std::string>::value(*s);
    if (auto* b = std::get_if<bool>(&v)) return FieldCodec<bool>::value(*b);
    FieldValue none;
    none.text = "none";
    return none;
}

void ButtonBinding::describe(RecordBuilder<ButtonBinding>& r) {
    r.field("target", &ButtonBinding::target)
        .field("type", &ButtonBinding::type)
        .field("method", &ButtonBinding::method)
        .field("arg", &ButtonBinding::arg);
}

// The check is put off because it needs the target object, which is known only after references
// resolve. The path is captured by copy, as the check runs later than this call.
void FieldCodec<ButtonBinding>::read(const SceneValue& j, ButtonBinding& out, FieldReader& r, const std::string& path) {
    RecordCodec<ButtonBinding>::read(j, out, r, path);
    // The element stays put: the list is sized before its elements are read.
    r.checkWhenResolved([&out, path] { checkCallAtLoad(out.target.getOrNull(), out.type, out.method, out.arg, path); });
}

bool UIButton::click() {
    // False means the click was refused, without sound or calls. True means it was accepted, even
    // if a binding then fails to resolve.
    if (!interactable || !isActiveAndEnabled()) return false;
    // A button with nothing to do (a panel's backdrop) clicks silently.
    if (!clickClip.empty() && !onClick.empty())
        if (auto clip = engine().assets().clip(clickClip))
            if (auto* audio = engine().findService<AudioSystem>()) audio->play(clip, 1, 1, false);
    // A binding may change this button's list (or destroy it); work on a copy.
    runBindings(std::vector<ButtonBinding>(onClick), "UIButton on \"" + gameObject().path() + "\": onClick");
    return true;
}

void UIButton::runBindings(const std::vector<ButtonBinding>& bindings, const std::string& owner) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const ButtonBinding& b = bindings[i];
        // Resolved just before its own call and not for the whole list up front, so the effects of
        // earlier bindings, such as a destroyed target, are seen here.
        auto resolved = resolveCall(b.target.getOrNull(), b.type, b.method, b.arg);
        if (auto* problem = std::get_if<CallProblem>(&resolved)) {
            log::error(owner + "[" + std::to_string(i) + "]." + problem->key + ": expected " + problem->expected +
                       ", got " + problem->offending);
            continue;
        }
        auto& call = std::get<ResolvedCall>(resolved);
        engine().guarded(*call.component, call.op->name.c_str(), [&] { call.op->call(*call.component, call.arg); });
    }
}

void UIButton::describe(TypeBuilder<UIButton>& t) {
    t.field("onClick", &UIButton::onClick)
        .field("interactable", &UIButton::interactable)
        .field("clickClip", &UIButton::clickClip);
}

}  // namespace core

SNACKBOX_REGISTER(core::UIButton, "UIButton");
