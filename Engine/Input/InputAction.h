#pragma once

#include "Engine/Core/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
    // One step of a binding's processing chain: takes the control's two-axis value, answers the next.
    class InputProcessor
    {
    public:
        virtual ~InputProcessor() = default;
        virtual Vector2 Process(const Vector2& value) const = 0;
    };

    // Negates the axes that are set. Text form "InvertVector2(invertX=true,invertY=true)"; both default
    // to true.
    class InvertVector2Processor final : public InputProcessor
    {
    public:
        InvertVector2Processor(bool invertX, bool invertY) : m_InvertX(invertX), m_InvertY(invertY) {}
        Vector2 Process(const Vector2& value) const override;

    private:
        bool m_InvertX;
        bool m_InvertY;
    };

    // Multiplies each axis. Text form "ScaleVector2(x=3,y=3)"; both default to 1.
    class ScaleVector2Processor final : public InputProcessor
    {
    public:
        ScaleVector2Processor(float x, float y) : m_X(x), m_Y(y) {}
        Vector2 Process(const Vector2& value) const override;

    private:
        float m_X;
        float m_Y;
    };

    // Processors by name, as binding texts give them. The input system registers its standard ones
    // (InvertVector2, ScaleVector2); others register theirs before actions are made.
    class InputProcessors
    {
    public:
        using Parameters = std::map<std::string, std::string, std::less<>>;
        using Factory = std::function<std::unique_ptr<InputProcessor>(const Parameters&)>;

        static void Register(std::string name, Factory factory);
        // "Name(key=value,...),Name,..." in order; an unknown name or a malformed text is an
        // ArgumentError naming it.
        static std::vector<std::shared_ptr<const InputProcessor>> Parse(std::string_view text);
    };

    enum class InputActionType : int32_t
    {
        Value,
        Button,
        PassThrough,
    };

    // A named, device-independent input: a list of bindings to device controls, each with its own
    // processing chain. Reading a value action answers the binding whose processed value is largest (the
    // first of equal ones); a binding to a control that no device has answers nothing. A disabled
    // action answers zero. Disposing releases the bindings for good: a disposed action cannot be
    // enabled again and answers zero.
    class InputAction
    {
    public:
        InputAction(std::string name, InputActionType type);

        const std::string& Name() const { return m_Name; }
        InputActionType Type() const { return m_Type; }

        // Path "<Touchscreen>/position" or "<Touchscreen>/delta" (the touchscreen's primary touch);
        // processors in text form. Interactions and groups are kept as given.
        void AddBinding(std::string path, std::string interactions, std::string_view processors, std::string groups);
        size_t BindingCount() const { return m_Bindings.size(); }

        void Enable();
        void Disable();
        void Dispose();
        bool Enabled() const { return m_Enabled; }
        bool Disposed() const { return m_Disposed; }

        Vector2 ReadValueVector2() const;

    private:
        struct Binding
        {
            std::string Path;
            std::string Interactions;
            std::vector<std::shared_ptr<const InputProcessor>> Processors;
            std::string Groups;
        };

        std::string m_Name;
        InputActionType m_Type;
        std::vector<Binding> m_Bindings;
        bool m_Enabled = false;
        bool m_Disposed = false;
    };
}
