#pragma once
// LeagueWindow: a league's header — its name, how many of its rounds are done ("Stage 1/3")
// and a backing image in the league's colour.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class Image;
class Text;
class ILeagueDataContainer;

class LeagueWindow : public Component {
public:
    // "Stage " + rounds done + "/" + rounds in the league.
    static std::string StageText(int roundsDone, int roundsCount);

    void Fill(); // the current league
    void Fill(const ILeagueDataContainer& settings);

    static void Describe(Fields<LeagueWindow>& f);

private:
    Ref<Text> _leagueNameLabel;
    Ref<Text> _stageLabel;
    Ref<Image> _colouredBackImage;
};

} // namespace Crashmoor
