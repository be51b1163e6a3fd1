// Replaceable services. Code reaches another subsystem's service (or a platform call
// that tests must steer) through one installed object: the service's own default
// object unless another object was installed in its place. A service is a small
// class with virtual functions whose bodies are the default behaviour; a test derives
// from it, overrides what it observes and installs its object for a scope with
// ServiceOverride, which puts the previous object back at the end of the scope.
//
// A seam offers the pair
//   Service& mService();            // the installed object
//   void mSetService(Service* s);   // installs s; nullptr restores the default
// implemented with a ServiceSlot kept in the seam's source file.
#pragma once
#include <type_traits>

// The default object of a service and the object installed in its place, if any.
// Default is the class of the default object: the service class itself, or a class
// derived from it in the seam's source file.
template <class Service, class Default = Service>
class ServiceSlot {
  static_assert(std::is_base_of_v<Service, Default>);

 public:
  constexpr ServiceSlot() = default;
  ServiceSlot(const ServiceSlot&) = delete;
  ServiceSlot& operator=(const ServiceSlot&) = delete;

  // The installed object, the default one when none was installed.
  Service& get() { return installed_ ? *installed_ : default_; }
  // Installs service; nullptr or the default object itself restores the default.
  void install(Service* service) { installed_ = service == &default_ ? nullptr : service; }

 private:
  Default default_;
  Service* installed_ = nullptr;
};

// Installs a replacement service for the guard's lifetime and restores the object
// that was installed before (the default one or an outer replacement) when it ends:
//   ServiceOverride notices(mShellWindowNotices, mSetShellWindowNotices, fake);
template <class Service>
class ServiceOverride {
 public:
  ServiceOverride(Service& (*get)(), void (*set)(Service*), std::type_identity_t<Service>& replacement)
      : set_(set), previous_(&get()) {
    set_(&replacement);
  }
  ~ServiceOverride() { set_(previous_); }
  ServiceOverride(const ServiceOverride&) = delete;
  ServiceOverride& operator=(const ServiceOverride&) = delete;

 private:
  void (*set_)(Service*);
  Service* previous_;
};
