#pragma once

#include "Behavior/Runtime/Nodes/Shared/Ports/Connection.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/PortEnums.h"

#include <typeindex>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class TOutputPort;

    // A port of a graph node. Every port gets a new unique identifier when it is made; the wiring is
    // stored on output ports only. Mode, allowance, wire shape and side serve the editor.
    class TPort
    {
    public:
        virtual ~TPort() = default;

        const Connection& Id() const noexcept { return m_Id; }

        virtual PortMode Mode() const = 0;
        virtual PortAllowance Allowance() const = 0;
        virtual Behavior::WireShape WireShape() const = 0;
        virtual PortPosition Position() const = 0;
        // Ignored by ports whose side is fixed.
        virtual void SetPosition(PortPosition) {}

        // A port saved without an identifier gets a new one.
        void OnBeforeSerialize();
        void OnAfterDeserialize() { RunAfterSerialize(); }

        virtual void Serialize(Engine::Archive& ar);

    protected:
        TPort();
        TPort(const TPort&) = delete;
        TPort& operator=(const TPort&) = delete;

        virtual void RunBeforeSerialize() {}
        virtual void RunAfterSerialize() {}

    private:
        Connection m_Id;
    };

    class TInputPort : public TPort
    {
    public:
        PortMode Mode() const final { return PortMode::Input; }

        // The output-port classes a wire may come from, exactly (a derived class is not accepted).
        virtual const std::vector<std::type_index>& AcceptTypes() const = 0;

        // False for no port, a port already wired here, or a class not accepted. Allowances are not
        // consulted: enforcing them is the editor's business.
        bool CanConnectFrom(const TOutputPort* fromOutputPort) const;
    };

    class TOutputPort : public TPort
    {
    public:
        PortMode Mode() const final { return PortMode::Output; }

        // The wires that leave this port, each naming the input port it leads to, in stored order.
        const std::vector<Connection>& Connections() const noexcept { return m_Connections; }
        std::vector<Connection>& Connections() noexcept { return m_Connections; }

        void Serialize(Engine::Archive& ar) override;

    private:
        std::vector<Connection> m_Connections;
    };
}
