#pragma once
// FlagImage: a country's flag in the HUD (driver markers, the league line), drawn from its
// FlagDesign as a few coloured triangles inside the rectangle, keeping the flag's 3:2 shape
// (centred, as large as fits). With no design it draws a grey flag.

#include "platform/ui/Graphic.h"
#include "uikit/FlagDesign.h"

#include <memory>

namespace Crashmoor {

class FlagImage : public Graphic {
public:
    FlagImage() { _raycastTarget = false; }
    Country GetCountry() const { return _country; }
    // Shows `country`'s flag (loads its design once per change).
    void SetCountry(Country country);

    void Awake() override;
    void Build(UiMesh& mesh, const UiRect& rect, float alpha) override;
    static void Describe(Fields<FlagImage>& f);

private:
    Country _country = Country::Undefined;
    std::shared_ptr<FlagDesign> _design;
    bool _loaded = false;
};

} // namespace Crashmoor
