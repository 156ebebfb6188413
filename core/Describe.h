#pragma once
// What a component or record header needs to declare `describe` and name its
// enumerations, without the registry itself: the source file that registers
// the type includes core/Registration.h.
#include <string>
#include <utility>
#include <variant>

namespace core {

// What an operation takes: nothing, or one int, float, string or bool.
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
template <class E>
struct EnumNames;

}  // namespace core

// Names an enumeration's values for scene files and scenarios.
#define SNACKBOX_ENUM(E, ...)                                                 \
    template <>                                                               \
    struct core::EnumNames<E> {                                               \
        static constexpr std::pair<E, const char*> entries[] = {__VA_ARGS__}; \
    }
