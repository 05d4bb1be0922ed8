#pragma once

namespace qm {

// The slot through which the core reaches a service that the user interface, or a test, puts in
// place: the implementation installed last, else the service's own fallback. A service class derives
// from ServiceSlot<itself> and gives its fallback as a static Fallback().
template <class Service>
class ServiceSlot {
public:
    static Service& Current() { return installed_ ? *installed_ : Service::Fallback(); }
    // Installs an implementation (not owned); nullptr goes back to the fallback.
    static void Install(Service* service) { installed_ = service; }
    static Service* Installed() { return installed_; }

private:
    inline static Service* installed_ = nullptr;
};

// Installs an implementation for the lifetime of the object, then puts back the one it replaced. An
// implementation that installs itself holds one as its last member, so it is withdrawn before its
// other members go.
template <class Service>
class ScopedInstall {
public:
    explicit ScopedInstall(Service& service) : previous_(ServiceSlot<Service>::Installed())
    {
        ServiceSlot<Service>::Install(&service);
    }
    ~ScopedInstall() { ServiceSlot<Service>::Install(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Service* previous_;
};

}  // namespace qm
