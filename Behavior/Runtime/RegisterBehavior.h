#pragma once

namespace Veltrane::Runtime::Behavior
{
    // Registers what scene and asset files may name of the behavior graphs, with their catalogue
    // entries: the graph kinds, their nodes (made through the node factory), ports, composites and
    // decorators, the graph parameter, beliefs and thoughts, the Processor component, the processor
    // parameter property kinds, the behavior scripting nodes and the editor icons. Registers the
    // framework's scripting, properties and variables first. Call before the first scene or graph
    // loads; calling it again is harmless.
    void RegisterBehavior();
}
