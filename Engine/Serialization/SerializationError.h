#pragma once

#include <stdexcept>
#include <string>

namespace Engine
{
    // Bad stored data: names the file and the JSON pointer of the offending field, so a designer can
    // find it ("Content/Skills/Slash.json: /m_Nodes/3/m_Power: expected a number, got a string").
    class SerializationError : public std::runtime_error
    {
    public:
        SerializationError(std::string file, std::string path, std::string message)
            : std::runtime_error(Compose(file, path, message)),
              m_File(std::move(file)),
              m_Path(std::move(path)),
              m_Message(std::move(message))
        {
        }

        const std::string& File() const noexcept { return m_File; }
        // A JSON pointer; empty for the document itself.
        const std::string& Path() const noexcept { return m_Path; }
        // The complaint alone, without file and path.
        const std::string& Message() const noexcept { return m_Message; }

    private:
        static std::string Compose(const std::string& file, const std::string& path, const std::string& message)
        {
            std::string text;
            for (const std::string* part : {&file, &path})
                if (!part->empty()) text += *part + ": ";
            return text + message;
        }

        std::string m_File;
        std::string m_Path;
        std::string m_Message;
    };
}
