#pragma once

#include <memory>
#include <typeinfo>

namespace Veltrane::Runtime::Behavior
{
    // A per-node record kept in a processor's runtime data under the node's identifier: a running
    // task, a counter, a shuffled order, a current node. Restart returns it to its initial state
    // without replacing the object.
    class IValue
    {
    public:
        virtual ~IValue() = default;
        virtual void Restart() = 0;
    };

    // A runtime value that also keeps the node's last utility score.
    class IValueWithScore : public IValue
    {
    public:
        virtual float Score() const = 0;
        virtual void SetScore(float score) = 0;
    };

    // A stored value as a T, given the exact class it was stored as: that class needs no cast.
    template <class T>
    T* ValueCast(IValue* value, const std::type_info* storedAs)
    {
        if (!value) return nullptr;
        if (storedAs == &typeid(T)) return static_cast<T*>(value);
        return dynamic_cast<T*>(value);
    }

    // The same with a share of ownership.
    template <class T>
    std::shared_ptr<T> ValuePointerCast(const std::shared_ptr<IValue>& value, const std::type_info* storedAs)
    {
        if (!value) return nullptr;
        if (storedAs == &typeid(T)) return std::static_pointer_cast<T>(value);
        return std::dynamic_pointer_cast<T>(value);
    }

    // A value to store anew under a node: `stored` itself when nothing but the runtime data's table
    // and this call hold it, since then none can tell it from a new one; else a new T. This spares an
    // allocation each time a node renews its value in steady state.
    template <class T>
    std::shared_ptr<T> ReuseUnshared(std::shared_ptr<T> stored)
    {
        if (stored && stored.use_count() == 2) return stored;
        return std::make_shared<T>();
    }
}
