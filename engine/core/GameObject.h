#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Engine;

// A scene object: name, tag, active flag, transform and components. Owned by the engine;
// other code keeps Ref<GameObject>. Create with GameObject::Create, remove with Destroy.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (under parent when given), active unless told otherwise.
    static GameObject& Create(std::string name, Transform* parent = nullptr, bool active = true);
    // Destroys the object and its children at once for every query; memory goes at frame end.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Keeps the object (a root) alive across scene loads.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        return FindComponent<T>([](const T&) { return true; });
    }
    // The first live component of type T that satisfies the predicate; allocates nothing.
    template <class T, class Predicate>
    T* FindComponent(Predicate&& predicate) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c) && predicate(*t)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    GameObject(std::string name, bool active);
    ~GameObject() override;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.Children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    static bool IsGone(const Component& c);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();  // recomputes activeInHierarchy for this subtree and runs the callbacks

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
};

}  // namespace engine
