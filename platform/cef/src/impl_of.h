// The runtime's own implementation class behind a CEF interface pointer.
#ifndef ZEFO_CEF_SRC_IMPL_OF_H_
#define ZEFO_CEF_SRC_IMPL_OF_H_

#include <type_traits>
#include <typeinfo>

namespace zefo_cef {

// |value| as |Impl| when that is its class, else null. |Impl| is final, so the exact type test
// answers what dynamic_cast would, without walking the class hierarchy on every call.
template <class Impl, class Interface>
Impl* ImplOf(Interface* value) {
  static_assert(std::is_final<Impl>::value, "an exact type test needs a final class");
  return value && typeid(*value) == typeid(Impl) ? static_cast<Impl*>(value) : nullptr;
}

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_IMPL_OF_H_
