#pragma once

#include <memory>

namespace Engine
{
    // A handle to a scene object or component that reads as null once its target has been destroyed.
    template <class T>
    class Ref
    {
    public:
        Ref() = default;
        Ref(std::nullptr_t) {}
        Ref(const std::shared_ptr<T>& target) : m_Target(target) {}
        template <class U>
            requires std::is_convertible_v<U*, T*>
        Ref(const Ref<U>& other) : m_Target(other.Weak())
        {
        }
        // From a live object; a null pointer gives a null handle.
        Ref(T* target) : m_Target(target ? std::static_pointer_cast<T>(target->SharedFromThis()) : std::shared_ptr<T>()) {}

        T* Get() const { return m_Target.lock().get(); }
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
        explicit operator bool() const { return !m_Target.expired(); }
        bool IsNull() const { return m_Target.expired(); }
        void Reset() { m_Target.reset(); }

        const std::weak_ptr<T>& Weak() const { return m_Target; }

        friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
        friend bool operator==(const Ref& a, std::nullptr_t) { return a.IsNull(); }

    private:
        std::weak_ptr<T> m_Target;
    };

    // The component or object of a handle cast to a derived class, or null.
    template <class T, class U>
    Ref<T> RefCast(const Ref<U>& ref)
    {
        std::shared_ptr<U> target = ref.Weak().lock();
        return Ref<T>(std::dynamic_pointer_cast<T>(target));
    }
}
