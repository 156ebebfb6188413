/*
 * Turns use of an unset template into a MissingReference exception instead of a null dereference.
 */
#include "core/Template.h"

#include "core/GameObject.h"

namespace core {

GameObject& TemplateRef::get() const {
    if (!prototype) throwMissingReference("unset template");
    return *prototype;
}

void throwMissingReference(const char* what) { throw MissingReference(std::string("missing reference: ") + what); }

}  // namespace core
