#pragma once
// The coroutine types, from wherever this C++ library keeps them: the standard
// header where it has one, the earlier experimental one otherwise.
#if __has_include(<coroutine>)
#include <coroutine>
namespace core::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace core::coro
#else
#include <experimental/coroutine>
namespace core::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace core::coro
#endif
