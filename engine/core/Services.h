#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// The engine's services by type. Each engine library keeps its per-engine state here: made on
// first use, replaced by a backend or a test, and destroyed with the engine after its objects,
// newest first, so that a new engine starts from fresh services.
class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() { Clear(); }

    // The service of type T, made by make (a default-constructed T without one) on first use.
    template <class T>
    T& Get() {
        return Get<T>([] { return std::make_shared<T>(); });
    }
    template <class T, class Make>
    T& Get(Make&& make) {
        if (T* found = Find<T>()) return *found;
        return *Set<T>(std::shared_ptr<T>(std::forward<Make>(make)()));
    }
    template <class T>
    T* Find() const {
        for (const Slot& slot : slots_)
            if (slot.type == typeid(T)) return static_cast<T*>(slot.service.get());
        return nullptr;
    }
    // Puts service in T's place, destroying the one it replaces; nullptr empties the place.
    template <class T>
    T* Set(std::shared_ptr<T> service) {
        std::shared_ptr<void> old;
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if (it->type == typeid(T)) {
                old = std::move(it->service);
                slots_.erase(it);
                break;
            }
        T* raw = service.get();
        if (service) slots_.push_back({typeid(T), std::move(service)});
        old.reset();
        return raw;
    }
    // Destroys every service, newest first; a service made while another is destroyed goes too.
    void Clear() {
        while (!slots_.empty()) {
            std::shared_ptr<void> last = std::move(slots_.back().service);
            slots_.pop_back();
            last.reset();
        }
    }

private:
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> service;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
