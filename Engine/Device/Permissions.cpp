/*
 * Plays out permission requests against scripted answers. RequestUserPermission starts the
 * AnswerLater coroutine, which waits, stores the outcome through Answer and then completes the
 * task shared by all who joined the request. SetGranted changes the state directly and leaves a
 * waiting request alone.
 */
#include "Engine/Device/Permissions.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"

namespace Engine
{
    bool Permissions::HasUserAuthorizedPermission(const std::string& permission) const
    {
        auto found = m_Entries.find(permission);
        return found != m_Entries.end() && found->second.Granted;
    }

    int32_t Permissions::RequestCount(const std::string& permission) const
    {
        auto found = m_Entries.find(permission);
        return found == m_Entries.end() ? 0 : found->second.Requests;
    }

    void Permissions::SetAnswer(const std::string& permission, bool grant, float afterSeconds)
    {
        // Affects later requests only: one already waiting was handed its own copies of the answer
        // and delay.
        Entry& entry = m_Entries[permission];
        entry.AnswerGrant = grant;
        entry.AnswerDelay = afterSeconds;
    }

    void Permissions::SetGranted(const std::string& permission, bool granted)
    {
        Entry& entry = m_Entries[permission];
        if (entry.Granted == granted) return;
        entry.Granted = granted;
        m_Scene.Record("device", "permission " + permission + (granted ? " granted" : " revoked"));
    }

    // Records even when the state stays the same, unlike SetGranted.
    void Permissions::Answer(const std::string& permission, bool grant)
    {
        Entry& entry = m_Entries[permission];
        entry.Granted = grant;
        m_Scene.Record("device", "permission " + permission + (grant ? " granted" : " refused"));
    }

    // The text is taken by value because the coroutine goes on after the caller's string may be
    // gone.
    Task Permissions::AnswerLater(Permissions* self, std::string permission, bool grant, float seconds,
                                  TaskCompletionSource answered)
    {
        co_await WaitSeconds(seconds, TimeMode::UnscaledTime);
        // Stored before the task completes, so whoever waited on it finds the new state.
        self->Answer(permission, grant);
        answered.TrySetResult();
    }

    Task Permissions::RequestUserPermission(const std::string& permission)
    {
        Entry& entry = m_Entries[permission];
        if (!entry.Pending.IsCompleted()) return entry.Pending;
        // An already granted permission is asked for again, and a refusal then withdraws it.
        ++entry.Requests;
        m_Scene.Record("device", "permission " + permission + " requested");
        TaskCompletionSource answered;
        entry.Pending = answered.GetTask();
        // The service outlives every coroutine of its scene, so the pointer stays good.
        AnswerLater(this, permission, entry.AnswerGrant, entry.AnswerDelay, answered);
        return answered.GetTask();
    }
}
