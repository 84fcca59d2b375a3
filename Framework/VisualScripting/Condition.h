#pragma once

#include "Framework/Common/Args.h"

#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    // A scripting node that answers a truth about the scene for an invocation context.
    //
    // Stored fields of every condition: m_IsEnabled (default true) and m_IsNegated (default false).
    // A disabled condition is not run and answers true, so that it leaves a list (which needs every
    // condition to hold) as if it were not there. Derived classes call Condition::Serialize first.
    class Condition
    {
    public:
        // The answer of a disabled condition.
        static constexpr bool DISABLED_ANSWER = true;

        Condition() = default;
        Condition(const Condition&) = default;
        Condition& operator=(const Condition&) = default;
        virtual ~Condition() = default;

        // Run(args), inverted when negated; DISABLED_ANSWER without running when disabled.
        bool Check(const Common::Args& args) const;

        bool IsEnabled() const { return m_IsEnabled; }
        void SetEnabled(bool enabled) { m_IsEnabled = enabled; }
        bool IsNegated() const { return m_IsNegated; }
        void SetNegated(bool negated) { m_IsNegated = negated; }

        // The node's summary: a format text filled with its fields' labels. By default the
        // class's catalogue title.
        virtual std::string Title() const;

        virtual void Serialize(Engine::Archive& ar);

    protected:
        // The answer before negation.
        virtual bool Run(const Common::Args& args) const = 0;

    private:
        bool m_IsEnabled = true;
        bool m_IsNegated = false;
    };
}
