#pragma once

#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/Characters/Character.h"
#include "Framework/Common/Args.h"
#include "Framework/VisualScripting/Condition.h"
#include "Framework/VisualScripting/Instruction.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    // Binary fractions keep the float clocks exact.
    inline constexpr float FRAME = 1.0f / 64.0f;

    inline std::string NameOf(const Engine::GameObject* object) { return object ? object->Name() : "none"; }

    // Notes its label (and self, target) into a journal and calls an optional hook; completes at once.
    class NoteInstruction : public VisualScripting::Instruction
    {
    public:
        NoteInstruction(std::vector<std::string>* journal, std::string label, std::function<void()> hook = {})
            : m_Journal(journal), m_Label(std::move(label)), m_Hook(std::move(hook))
        {
        }

        Engine::Task Run(Common::Args args) override
        {
            m_Journal->push_back(m_Label + "(" + NameOf(args.Self()) + "," + NameOf(args.Target()) + ")");
            if (m_Hook) m_Hook();
            return Completed();
        }

    private:
        std::vector<std::string>* m_Journal;
        std::string m_Label;
        std::function<void()> m_Hook;
    };

    // Answers what the test sets.
    class AnswerCondition : public VisualScripting::Condition
    {
    public:
        explicit AnswerCondition(const bool* answer) : m_Answer(answer) {}

    protected:
        bool Run(const Common::Args&) const override { return *m_Answer; }

    private:
        const bool* m_Answer;
    };

    // A scene per test with the melee classes registered, stepped in 1/64 s frames.
    class MeleeTest : public ::testing::Test
    {
    protected:
        MeleeTest() { RegisterMelee(); }

        Characters::Character& MakeCharacter(const std::string& name)
        {
            return scene.CreateGameObject(name).AddComponent<Characters::Character>();
        }

        void Step(int frames = 1)
        {
            for (int i = 0; i < frames; ++i) scene.Step(FRAME);
        }

        static Common::Args ArgsOf(Characters::Character& self, Characters::Character& target)
        {
            return Common::Args(&self.GetGameObject(), &target.GetGameObject());
        }

        // The texts the scene recorded under a category, oldest first.
        std::vector<std::string> SceneRecords(const std::string& category) const
        {
            std::vector<std::string> texts;
            for (const auto& record : scene.Records())
                if (record.Category == category) texts.push_back(record.Text);
            return texts;
        }

        // Declared before the scene, so that what runs while the scene is torn down can still note.
        std::vector<std::string> journal;
        Engine::Scene scene;
    };

    // An asset as its file stores it ("$type" and fields), and read back from that.
    template <class T>
    nlohmann::json Store(std::unique_ptr<T>& asset)
    {
        // Stored through its base so that the file's "$type" is written; handed back however it ends.
        std::unique_ptr<Engine::Asset> base(asset.release());
        struct GiveBack
        {
            std::unique_ptr<Engine::Asset>& Base;
            std::unique_ptr<T>& Asset;
            ~GiveBack() { Asset.reset(static_cast<T*>(Base.release())); }
        } giveBack{base, asset};
        return Engine::ToJson(base);
    }

    template <class T>
    std::unique_ptr<T> Load(const nlohmann::json& stored, const std::string& file = "Test.json")
    {
        std::unique_ptr<Engine::Asset> read;
        Engine::FromJson(stored, read, file);
        auto* typed = dynamic_cast<T*>(read.get());
        if (!typed) return nullptr;
        (void)read.release();
        return std::unique_ptr<T>(typed);
    }
}
