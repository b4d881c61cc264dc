/*
 * Writes one row's texts and colours in place at each Fill and eases its scale back to 1 in
 * Update. _playersLine remembers that the pop was given, so refilling the player's row does not
 * restart it, while filling the row with another driver arms it again. Unset texts and images are
 * skipped.
 */
#include "uikit/RatingLine.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "uikit/CountryFlagSwatch.h"

#include <algorithm>
#include <charconv>

namespace Crashmoor {
namespace {

constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

Color WithAlpha(const Color& c, float alpha) { return Color(c.r, c.g, c.b, alpha); }

void Tint(const Ref<Text>& text, const Color& c) {
    if (Text* t = text.Get()) t->SetColor(c);
}
void Tint(const Ref<Image>& image, const Color& c) {
    if (Image* i = image.Get()) i->SetColor(c);
}

} // namespace

void RatingLine::Describe(Fields<RatingLine>& f) {
    CM_FIELD(f, _useScaleEffect);
    CM_FIELD(f, _normalColor);
    CM_FIELD(f, _victoryColor);
    CM_FIELD(f, _deadColor);
    CM_FIELD(f, _namePlank);
    CM_FIELD(f, Number);
    CM_FIELD(f, CountryFlag);
    CM_FIELD(f, Background);
    CM_FIELD(f, Name);
    CM_FIELD(f, PointsLabel);
}

// The returned view points into the caller's buffer and lasts only until that buffer is reused.
// Sixteen characters hold a 32-bit value, which needs 11 at most with its sign.
std::string_view RatingLine::Digits(char (&buffer)[16], int value) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

void RatingLine::Fill(int index, const Person& person, int score, bool deadMarking, bool gameEffects) {
    // The live standings refill their rows at every change of the ranking: figures are written
    // through a buffer and names copied into the texts' own storage, so that allocates nothing.
    char digits[16];
    if (Text* number = Number.Get()) number->AssignText(Digits(digits, index));
    // Read before the tints, because each of them replaces the background's whole colour.
    const float alpha = Background ? Background->GetColor().a : 1.0f;
    if (person.IsPlayer) {
        // With game effects off _playersLine stays false, so a later Fill with effects on can
        // still pop the row.
        if (_useScaleEffect && gameEffects && !_playersLine) {
            SetScale(POP_SCALE);
            _playersLine = true;
        }
        Tint(Name, PLAYER_YELLOW);
        Tint(PointsLabel, PLAYER_YELLOW);
        Tint(_namePlank, index == 1 ? _victoryColor : _normalColor);
        Tint(Number, _normalColor);
        Tint(Background, WithAlpha(PLAYER_YELLOW, alpha));
    } else {
        // Tested before first place, so a wrecked leader gets the dead colours.
        if (deadMarking) {
            Tint(Background, WithAlpha(_deadColor, alpha));
            Tint(Name, WHITE);
        } else if (index == 1 && gameEffects) {
            Tint(_namePlank, _victoryColor);
            Tint(Name, BLACK);
            Tint(Background, WithAlpha(_normalColor, alpha));
        } else {
            Tint(_namePlank, _normalColor);
            Tint(Name, WHITE);
            Tint(Background, WithAlpha(_normalColor, alpha));
        }
        Tint(PointsLabel, WHITE);
        // Ends a pop still running when the row passes to another driver.
        if (_useScaleEffect && gameEffects && _scale != 1.0f) SetScale(1.0f);
        _playersLine = false;
        Tint(Number, WHITE);
    }
    if (Text* name = Name.Get()) name->AssignText(person.Name);
    if (Text* points = PointsLabel.Get()) points->AssignText(Digits(digits, score));
    if (Image* flag = CountryFlag.Get()) ShowCountryFlag(*flag, person.Country);
}

void RatingLine::Fill(int index, const HitsTable::Participant& participant, bool deadMarking, bool gameEffects) {
    Fill(index, participant.Person, participant.Score, deadMarking && participant.IsDead, gameEffects);
}

void RatingLine::SetScale(float x) {
    _scale = x;
    GetTransform().SetLocalScale(Vector3(x));
}

void RatingLine::Update() {
    if (_useScaleEffect && _scale != 1.0f) {
        const float step = Time::DeltaTime();
        // The clamp lands exactly on 1, which lets the comparison above end the easing. With 0.3 s
        // frames the scale goes 2, 1.7, 1.4, 1.1, 1.
        SetScale(_scale > 1.0f ? std::max(1.0f, _scale - step) : std::min(1.0f, _scale + step));
    }
}

} // namespace Crashmoor
