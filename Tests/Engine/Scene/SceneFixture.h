/*
 * Gives scene tests a fixed frame length and a component that journals its own lifecycle. Recorder
 * writes each hook through Note, and several recorders can share one journal, so the order of its
 * lines is the order in which the scene called them.
 */
#pragma once

#include "Engine/Scene/Scene.h"

#include <string>
#include <vector>

namespace Engine::Testing
{
    // Binary fractions keep the float clocks exact.
    inline constexpr float FRAME = 1.0f / 64.0f;

    // A component that writes every hook it receives into a shared journal.
    class Recorder : public Component
    {
    public:
        // Keeps a pointer to the journal, which must outlive the component: OnDestroy still writes
        // to it while a scene is torn down.
        Recorder(std::vector<std::string>& journal, std::string label, int32_t order = 0)
            : m_Journal(&journal), m_Label(std::move(label)), m_Order(order)
        {
        }

        int32_t ExecutionOrder() const override { return m_Order; }
        // Label "a" and hook "Update" give the line "a.Update".
        void Note(const std::string& what) { m_Journal->push_back(m_Label + "." + what); }

    protected:
        void Awake() override { Note("Awake"); }
        void OnEnable() override { Note("OnEnable"); }
        void Start() override { Note("Start"); }
        void Update() override { Note("Update"); }
        void LateUpdate() override { Note("LateUpdate"); }
        void OnDisable() override { Note("OnDisable"); }
        void OnDestroy() override { Note("OnDestroy"); }

        std::vector<std::string>* m_Journal;
        std::string m_Label;
        int32_t m_Order;
    };
}
