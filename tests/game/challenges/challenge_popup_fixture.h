#pragma once
// The challenges popup as content builds it (a row template, an add-challenge template and the
// popup scene), over a started player data whose open challenges a test sets, with adverts
// ready, counting the saves made once set up.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/services/advertisement.h"
#include "game/challenges/ads_for_challenge.h"
#include "game/challenges/challenge_entry.h"
#include "game/challenges/challenge_ui.h"
#include "game/challenges/challenges_base_dive.h"
#include "game/data/player_data_dive.h"
#include "game/data/save_folder_fixture.h"
#include "support/temp_content.h"

// An open challenge as a test writes it.
struct OpenChallenge {
  ChallengeType type;
  float progress;
  float max;
  int reward;
};

class ChallengePopupTest : public SaveFolderTest {
 protected:
  static constexpr engine::Color kNotCompleted{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color kCompleted{0.125f, 0.625f, 0.25f, 1.0f};

  ChallengePopupTest() {
    content.Template("ChallengeRow", R"({"name": "ChallengeRow",
      "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "ChallengeEntry", "fields": {
          "descText": "ChallengeRow/Desc", "rewardText": "ChallengeRow/Reward",
          "claimButton": "ChallengeRow/Claim", "progressText": "ChallengeRow/Progress",
          "background": "ChallengeRow", "notCompletedColor": [0.5, 0.5, 0.5],
          "completedColor": [0.125, 0.625, 0.25]}}],
      "children": [{"name": "Desc", "components": [{"type": "Text"}]},
                   {"name": "Reward", "components": [{"type": "Text"}]},
                   {"name": "Progress", "components": [{"type": "Text"}]},
                   {"name": "Claim", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    content.Template("AddChallenge", R"({"name": "AddChallenge",
      "components": [{"type": "UiRect"}, {"type": "AdsForChallenge", "fields": {
          "newChallengeText": "AddChallenge/Caption", "adsButton": "AddChallenge/Watch"}}],
      "children": [{"name": "Caption", "components": [{"type": "Text", "fields": {"text": "New challenge"}}]},
                   {"name": "Watch", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
                       {"target": "AddChallenge", "component": "AdsForChallenge", "operation": "ShowAds"}]}}]}]})");
    content.Scene("Menu", R"({"objects": [{"name": "Popup", "active": false,
      "components": [{"type": "ChallengeUI", "fields": {"challengePlace": "Popup/Place",
          "entryTemplate": "@ChallengeRow", "addChallengeTemplate": "@AddChallenge"}}],
      "children": [{"name": "Place"}]}]})");
  }

  void SetUp() override {
    SaveFolderTest::SetUp();
    PlayerDataDive::Create();
    ASSERT_TRUE(Data().Save());
    engine::AtomicFileWriter::SetStepHook([this](engine::FileWriteStep step) {
      if (step == engine::FileWriteStep::Rename) ++saves;
    });
    ads().Initialize("test-game", true);
    engine::SceneManager::Get().LoadScene("Menu");
    popup = engine::SceneManager::Get().GetActiveScene()->FindRoot("Popup")->GetComponent<ChallengeUI>();
  }

  PlayerDataDive& Data() { return *PlayerDataDive::Instance(); }
  engine::Advertisement& ads() { return engine::Advertisement::Get(); }
  int Premium() { return Data().premium().GetValue(); }

  // Replaces the player's open challenges, in order.
  void SetChallenges(const std::vector<OpenChallenge>& open) {
    Data().challenges().clear();
    for (const OpenChallenge& o : open) Data().challenges().push_back(Make(o));
  }
  static std::unique_ptr<ChallengesBaseDive> Make(const OpenChallenge& o) {
    std::unique_ptr<ChallengesBaseDive> c = ChallengesBaseDive::GetNewChallengeFromType(o.type);
    c->progress = o.progress;
    c->max = o.max;
    c->reward = o.reward;
    return c;
  }

  // The slots the popup shows now, in order (rows taken down this frame are hidden).
  std::vector<engine::SceneObject*> Slots() const {
    std::vector<engine::SceneObject*> shown;
    for (const auto& child : popup->challengePlace->children())
      if (child->activeSelf()) shown.push_back(child.get());
    return shown;
  }
  ChallengeEntry* Row(size_t slot) const { return Slots().at(slot)->GetComponent<ChallengeEntry>(); }
  AdsForChallenge* Offer(size_t slot) const { return Slots().at(slot)->GetComponent<AdsForChallenge>(); }
  // Whether an add-challenge slot shows its caption and its button (always both or neither).
  static bool Offering(const AdsForChallenge* offer) {
    const bool caption = offer->newChallengeText->sceneObject().activeSelf();
    EXPECT_EQ(caption, offer->adsButton->sceneObject().activeSelf());
    return caption;
  }
  // Long enough for any advert to end and its result to arrive.
  void WatchToTheEnd() { engine.StepFrames(40, 0.1f); }

  test::TempContent content;
  engine::Engine engine;
  ChallengeUI* popup = nullptr;
  int saves = 0;
};
