#pragma once

#include <stdexcept>
#include <string>

namespace Engine
{
    // A value outside the range the callee accepts (an enumeration no case names, an index past the end).
    class ArgumentOutOfRange : public std::out_of_range
    {
    public:
        explicit ArgumentOutOfRange(const std::string& parameter, const std::string& message = {})
            : std::out_of_range(message.empty() ? "Argument out of range: " + parameter
                                                : message + " (parameter: " + parameter + ")"),
              m_Parameter(parameter)
        {
        }

        const std::string& Parameter() const noexcept { return m_Parameter; }

    private:
        std::string m_Parameter;
    };

    // An argument the callee refuses for a reason other than its range.
    class ArgumentError : public std::invalid_argument
    {
    public:
        explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
    };

    // A value read as a type it does not hold.
    class InvalidCast : public std::runtime_error
    {
    public:
        explicit InvalidCast(const std::string& message) : std::runtime_error(message) {}
    };

    // An operation that the object's current state does not allow.
    class InvalidOperation : public std::logic_error
    {
    public:
        explicit InvalidOperation(const std::string& message) : std::logic_error(message) {}
    };
}
