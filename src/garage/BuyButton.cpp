/*
 * Switches one button between a label view and a price view: each setter shows its own text, hides
 * the other's, and sets the background tint, skipping widgets that are not set.
 */
#include "garage/BuyButton.h"

#include "platform/core/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

void BuyButton::Describe(Fields<BuyButton>& f) {
    CM_FIELD(f, _costObject);
    CM_FIELD(f, _textLabel);
    CM_FIELD(f, _costLabel);
    CM_FIELD(f, _backImage);
    CM_FIELD(f, _activeColor);
    CM_FIELD(f, _inactiveColor);
    CM_FIELD(f, _buyReadyColor);
    CM_FIELD(f, _buyImpossibleColor);
}

void BuyButton::SetLabel(const std::string& s, bool isActive) {
    if (_textLabel) {
        _textLabel->SetText(s);
        _textLabel->SetEnabled(true);
    }
    // The mode has to change before the tint is picked, because SetVisualAcception reads _buyMode
    // to choose its colour pair; the other way round, the previous mode's colours would show.
    _buyMode = false;
    SetVisualAcception(isActive);
    if (_costObject) _costObject->SetActive(false);
}

void BuyButton::SetCost(const std::string& s, bool buyPossible) {
    if (_textLabel) _textLabel->SetEnabled(false);
    if (_costLabel) _costLabel->SetText(s);
    _buyMode = true;
    SetVisualAcception(buyPossible);
    if (_costObject) _costObject->SetActive(true);
}

void BuyButton::SetVisualAcception(bool x) {
    if (!_backImage) return;
    if (_buyMode) _backImage->SetColor(x ? _buyReadyColor : _buyImpossibleColor);
    else _backImage->SetColor(x ? _activeColor : _inactiveColor);
}

} // namespace Crashmoor
