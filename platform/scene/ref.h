// Weak handle to a scene object or component. Reads as empty once the target has been
// destroyed, so game fields never dangle ("if the ball still exists" is `if (ball)`).
#pragma once

#include <memory>

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : ptr_(p) {}  // NOLINT: implicit on purpose
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.weak()) {}  // NOLINT: upcast

  // The raw pointer stays valid until the end of the frame in which the target is destroyed,
  // or until an immediate destroy; do not keep it across frames.
  T* get() const { return ptr_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace eng
