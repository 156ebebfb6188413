#include "core/UIButton.h"

#include "core/Engine.h"

namespace core {

void FieldCodec<OpArg>::read(const json& j, OpArg& out, FieldReader&, const std::string& path) {
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>();
    else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else throwFieldError(path, "a number, string or boolean", j);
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

namespace {

Component* boundComponent(const UIButton& button, const ButtonBinding& b, std::size_t index) {
    std::string where = "UIButton on \"" + button.name() + "\": binding " + std::to_string(index) + " ";
    GameObject* target = b.target.getOrNull();
    if (!target) {
        log::error(where + "has no target");
        return nullptr;
    }
    const TypeInfo* type = Registry::instance().find(b.type);
    if (!type) {
        log::error(where + "names an unknown type \"" + b.type + "\"");
        return nullptr;
    }
    for (auto& c : target->components())
        if (c->alive() && c->typeInfo() == type) return c.get();
    log::error(where + "finds no " + b.type + " on \"" + target->name() + "\"");
    return nullptr;
}

}  // namespace

bool UIButton::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A binding may change this button's list (or destroy it); work on a copy.
    std::vector<ButtonBinding> bindings = onClick;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        Component* target = boundComponent(*this, bindings[i], i);
        if (!target) continue;
        const std::string& method = bindings[i].method;
        engine().guarded(*target, method.c_str(), [&] { Registry::call(*target, method, bindings[i].arg); });
    }
    return true;
}

void UIButton::describe(TypeBuilder<UIButton>& t) {
    t.field("onClick", &UIButton::onClick).field("interactable", &UIButton::interactable);
}

}  // namespace core

SNACKBOX_REGISTER(core::UIButton, "UIButton");
