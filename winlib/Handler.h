// Callbacks without allocation: THandler (a function and the object it is
// for) and Bind, which makes one of a member function. Portable: no Windows
// header.
#pragma once

namespace winlib {

template <class Sig>
struct THandler;
template <class R, class... A>
struct THandler<R(A...)> {
  R (*Fn)(void* self, A...) = nullptr;
  void* Self = nullptr;
  explicit operator bool() const { return Fn != nullptr; }
  R operator()(A... a) const { return Fn(Self, a...); }
  friend bool operator==(const THandler& x, const THandler& y) { return x.Fn == y.Fn && x.Self == y.Self; }
};

namespace handler_detail {
template <auto M>
struct MemberOf;
template <class C, class R, class... A, R (C::*M)(A...)>
struct MemberOf<M> {
  using Class = C;
  using Type = THandler<R(A...)>;
  static R Call(void* s, A... a) { return (static_cast<C*>(s)->*M)(a...); }
};
}  // namespace handler_detail

// Binds a member function to its object:  w.OnResize = Bind<&TNUWin::Resized>(this);
template <auto M>
typename handler_detail::MemberOf<M>::Type Bind(typename handler_detail::MemberOf<M>::Class* obj) {
  return {&handler_detail::MemberOf<M>::Call, obj};
}

}  // namespace winlib
