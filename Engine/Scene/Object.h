#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
    class Scene;

    // Base of everything that lives in a scene: game objects and components.
    class Object : public std::enable_shared_from_this<Object>
    {
    public:
        Object() = default;
        Object(const Object&) = delete;
        Object& operator=(const Object&) = delete;
        virtual ~Object() = default;

        int32_t InstanceId() const { return m_InstanceId; }
        virtual const std::string& Name() const = 0;

        // Destroyed objects stay in memory until the end of the frame; this turns false at once.
        bool IsAlive() const { return !m_Destroyed; }

        std::shared_ptr<Object> SharedFromThis() { return shared_from_this(); }

        // Destruction happens at the end of the frame: disable, destroy, then free.
        static void Destroy(Object* object);

    protected:
        friend class Scene;
        friend class GameObject;
        int32_t m_InstanceId = 0;
        bool m_Destroyed = false;
    };
}
