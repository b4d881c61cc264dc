#pragma once
// StartPrompt: the words over the frozen arena before a round. While the fight waits for the
// player's first press it shows "TAP TO START", gently pulsing; once pressed, the game
// manager's start countdown shows as 3, 2, 1 (each number a third of it, popping in), and when
// the round begins "GO!" stays up briefly and fades. Then it hides for the rest of the fight.
// It only reads the game manager; it takes no pointer, so the press lands wherever it falls.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class Text;
class CanvasGroup;

class StartPrompt : public Component {
public:
    static constexpr const char* TAP_TEXT = "TAP TO START";
    static constexpr const char* GO_TEXT = "GO!";

    // What the prompt says for a countdown of `countdown` seconds with `left` seconds to run.
    static std::string CountdownText(double left, double countdown);

    void Start() override;
    void Update() override;
    static void Describe(Fields<StartPrompt>& f);

private:
    void Show(const std::string& words, float sizeFactor, float alpha);

    Ref<Text> _label;
    Ref<CanvasGroup> _canvasGroup;
    float _goTime = 0.6f;   // seconds of real time "GO!" stays once the round has begun
    float _baseFontSize = 0.0f;
    float _goShown = -1.0f; // real seconds "GO!" has been up; negative before the round starts
};

} // namespace Crashmoor
