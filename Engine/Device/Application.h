#pragma once

namespace Engine
{
    // Facts about how the program runs that no device reports. The stand-in never runs inside the
    // editor; tests script the flag to see what the game does there.
    class Application
    {
    public:
        static bool IsEditor() { return EditorFlag(); }
        static void SetEditor(bool editor) { EditorFlag() = editor; }

    private:
        static bool& EditorFlag()
        {
            static bool editor = false;
            return editor;
        }
    };
}
