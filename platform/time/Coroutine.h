#pragma once
// The coroutine library's two names that routines use, from <coroutine>; a standard library that
// has only the experimental ones (libc++ before 14, the browser build's) gives them from
// <experimental/coroutine>, which its compiler then looks up.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif
