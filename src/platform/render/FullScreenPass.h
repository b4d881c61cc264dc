#pragma once
// FullScreenPass: one step of the chain of full-screen effects run on the drawn scene
// before the UI is drawn over it (a radial blur under nitro, a flash, a tint).
//
// A pass is a fragment program that reads the previous picture (`uniform sampler2D
// uSource`, sampled at `in vec2 vUv`) and writes the next one; its parameters are floats
// and 4-vectors by uniform name, set by the game at any time and sent each frame the pass
// runs. The renderer runs enabled passes in the order they were added, ping-ponging between
// two screen-sized textures; the last one writes to the window. A pass whose program does
// not compile is skipped (with a log line), never fatal. Shared by std::shared_ptr between
// the game (which sets parameters) and the renderer.

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace Crashmoor {

class FullScreenPass {
public:
    FullScreenPass(std::string name, std::string fragmentSource)
        : _name(std::move(name)), _fragment(std::move(fragmentSource)) {}

    const std::string& Name() const { return _name; }
    const std::string& FragmentSource() const { return _fragment; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void SetFloat(const std::string& uniform, float value) { Set(uniform, Vector4(value, 0.0f, 0.0f, 0.0f), 1); }
    void SetVector(const std::string& uniform, const Vector4& value) { Set(uniform, value, 4); }

    struct Parameter {
        std::string uniform;
        Vector4 value;
        int components;
        int location = -2; // not looked up yet
    };
    std::vector<Parameter>& Parameters() { return _parameters; }

private:
    void Set(const std::string& uniform, const Vector4& value, int components) {
        for (Parameter& p : _parameters)
            if (p.uniform == uniform) {
                p.value = value;
                p.components = components;
                return;
            }
        _parameters.push_back(Parameter{uniform, value, components});
    }

    std::string _name;
    std::string _fragment;
    bool _enabled = true;
    std::vector<Parameter> _parameters;
};

} // namespace Crashmoor
