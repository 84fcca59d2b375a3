#pragma once

#include "Engine/Tasks/Task.h"

#include <map>
#include <string>

namespace Engine
{
    class Scene;

    // Run-time permissions, one service per scene. A request asks the user once; its task ends when
    // the user has answered. Scenes and tests script the answer (granted or refused, after some real
    // seconds); requests and answers are recorded as "device" records.
    class Permissions
    {
    public:
        static constexpr const char* CAMERA = "camera";

        explicit Permissions(Scene& scene) : m_Scene(scene) {}

        bool HasUserAuthorizedPermission(const std::string& permission) const;
        // Asking while a request for the same permission waits for its answer joins that request.
        Task RequestUserPermission(const std::string& permission);
        int32_t RequestCount(const std::string& permission) const;

        // Scripting: how the user answers the next requests (granted at once by default), and a
        // change of mind outside any request (in the phone's settings).
        void SetAnswer(const std::string& permission, bool grant, float afterSeconds);
        void SetGranted(const std::string& permission, bool granted);

    private:
        struct Entry
        {
            bool Granted = false;
            bool AnswerGrant = true;
            float AnswerDelay = 0.0f;
            int32_t Requests = 0;
            Task Pending;
        };

        static Task AnswerLater(Permissions* self, std::string permission, bool grant, float seconds,
                                TaskCompletionSource answered);
        void Answer(const std::string& permission, bool grant);

        Scene& m_Scene;
        std::map<std::string, Entry, std::less<>> m_Entries;
    };
}
