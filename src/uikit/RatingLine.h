#pragma once
// RatingLine: one row of a standings list — place, flag, name and points.
//
// Fill colours the row by who it shows: the player's row has a yellow name and points and a
// yellow-tinted background, and pops to twice its size once when it becomes the player's
// row (with game effects on); the leader's name plank takes the victory colour (another
// driver's only with game effects on, with a black name); a wrecked driver's row (dead
// marking) takes the dead background with a white name and keeps its plank. The background
// keeps its authored alpha whatever colour it takes. A popped row shrinks back to normal
// size over one second of game time.
//
// The flag is a swatch in the country's colours until the flag pictures are drawn.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "progress/Person.h"
#include "scoring/HitsTable.h"

#include <string_view>

namespace Crashmoor {

template <class T>
class Fields;
class Image;
class Text;

class RatingLine : public Component {
public:
    static constexpr Color PLAYER_YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr float POP_SCALE = 2.0f;

    void Fill(int index, const Person& person, int score, bool deadMarking, bool gameEffects);
    void Fill(int index, const HitsTable::Participant& participant, bool deadMarking, bool gameEffects);
    void SetScale(float x);

    float Scale() const { return _scale; }
    bool IsPlayersLine() const { return _playersLine; }

    void Update() override;

    static void Describe(Fields<RatingLine>& f);

    Ref<Text> Number;
    Ref<Image> CountryFlag;
    Ref<Image> Background;
    Ref<Text> Name;
    Ref<Text> PointsLabel;

private:
    static std::string_view Digits(char (&buffer)[16], int value);
    bool _useScaleEffect = true;
    Color _normalColor{0.16f, 0.2f, 0.3f, 1.0f};
    Color _victoryColor{1.0f, 0.78f, 0.1f, 1.0f};
    Color _deadColor{0.45f, 0.1f, 0.1f, 1.0f};
    Ref<Image> _namePlank;
    float _scale = 1.0f;
    bool _playersLine = false;
};

} // namespace Crashmoor
