/*
 * Checks how a reminder turns its store and challenge badges on or off from the coins and
 * challenge progress in the player data, at creation, on refresh and by direct call. The fixture
 * builds the reminder and keeps its badges in two lists by kind, in order of creation. Player data
 * has to exist before the reminder is made, except where its absence is the point.
 */
#include "game/menu/reminder.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/save_folder_fixture.h"

using namespace engine;

namespace {

class ReminderTest : public SaveFolderTest {
 protected:
  // Two sets of badges (the menu's and the game-over screen's), all shown to begin with.
  Reminder* MakeReminder() {
    SceneObject* object = SceneObject::Create("Reminder");
    // Inactive until the badge sets are filled, so that the reminder wakes with complete lists and
    // its first update reaches them all.
    object->SetActive(false);
    auto* reminder = object->AddComponent<Reminder>();
    // Two sets of two badges per kind, so each reminder adds four entries to either list.
    for (int set = 0; set < 2; ++set) {
      Tickers tickers;
      for (int i = 0; i < 2; ++i) {
        tickers.challengeTickers.emplace_back(Badge("challenge"));
        tickers.storeTickers.emplace_back(Badge("store"));
      }
      reminder->tickers.push_back(tickers);
    }
    object->SetActive(true);
    return reminder;
  }

  SceneObject* Badge(const char* name) {
    SceneObject* badge = SceneObject::Create(name);
    (std::string(name) == "store" ? store : challenge).push_back(badge);
    return badge;
  }

  static bool AllShown(const std::vector<SceneObject*>& badges, bool shown) {
    for (const SceneObject* b : badges)
      if (b->activeSelf() != shown) return false;
    return true;
  }

  // Each challenge starts at 0 of 10. Setting the first to 10 of 10 is enough to count as done.
  PlayerDataDive& StartData(int coins, bool challengeDone) {
    PlayerDataDive::Create();
    PlayerDataDive& data = *PlayerDataDive::Instance();
    data.SetCoins(SecureIntValue(coins));
    for (auto& c : data.challenges()) {
      c->max = 10.0f;
      c->progress = 0.0f;
    }
    if (challengeDone) data.challenges().front()->progress = 10.0f;
    return data;
  }

  Engine engine;
  std::vector<SceneObject*> challenge;
  std::vector<SceneObject*> store;
};

}  // namespace

TEST_F(ReminderTest, BadgesFollowThePlayersProgressOnCreationAndOnRefresh) {
  // The store badges need more than 350 coins: 350 keeps them off and 351 turns them on.
  const struct {
    int coins;
    bool challengeDone;
  } cases[] = {{0, false}, {350, true}, {351, false}, {5000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, challenge done " << c.challengeDone);
    PlayerDataDive::DestroyInstance();
    // Badges of the previous row's reminder would otherwise still be checked against this row's
    // data.
    challenge.clear();
    store.clear();
    StartData(c.coins, c.challengeDone);
    Reminder* reminder = MakeReminder();
    EXPECT_TRUE(AllShown(store, c.coins > 350));
    EXPECT_TRUE(AllShown(challenge, c.challengeDone));

    // The player claims and spends: the next refresh turns every badge off.
    PlayerDataDive::Instance()->SetCoins(SecureIntValue(350));
    PlayerDataDive::Instance()->challenges().front()->progress = 0.0f;
    reminder->Refresh();
    EXPECT_TRUE(AllShown(store, false));
    EXPECT_TRUE(AllShown(challenge, false));
  }
}

TEST_F(ReminderTest, SetTikerStateTouchesOnlyTheKindItNames) {
  StartData(1000, true);
  Reminder* reminder = MakeReminder();
  reminder->SetTikerState(TickerType::STORE, false);
  EXPECT_TRUE(AllShown(store, false));
  EXPECT_TRUE(AllShown(challenge, true));
  reminder->SetTikerState(TickerType::ALL, true);
  EXPECT_TRUE(AllShown(store, true));
  EXPECT_TRUE(AllShown(challenge, true));
  reminder->SetTikerState(TickerType::ALL, false);
  EXPECT_TRUE(AllShown(store, false));
  EXPECT_TRUE(AllShown(challenge, false));
  // A value outside the enumeration matches no kind, so the badges stay off as the call before
  // left them.
  reminder->SetTikerState(static_cast<TickerType>(7), true);
  EXPECT_TRUE(AllShown(store, false));
  EXPECT_TRUE(AllShown(challenge, false));
}

TEST_F(ReminderTest, TheLastReminderCreatedIsTheInstanceAndAGoneBadgeIsSkipped) {
  StartData(0, false);
  MakeReminder();
  Reminder* second = MakeReminder();
  EXPECT_EQ(Reminder::Instance(), second);

  // One of the second reminder's store badges goes with its screen.
  store[4]->SetActive(false);
  DestroyImmediate(*store[4]);
  store.erase(store.begin() + 4);
  PlayerDataDive::Instance()->SetCoins(SecureIntValue(400));
  second->Refresh();
  // After the erase, the last three entries are the second reminder's remaining badges. 400 coins
  // turn them on, although the list inside the reminder still has a place for the destroyed one.
  EXPECT_TRUE(AllShown({store.end() - 3, store.end()}, true));
}

TEST_F(ReminderTest, WithoutPlayerDataTheBadgesKeepTheirState) {
  LogCapture log;
  MakeReminder();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Reminder found no player data: the badges keep their state"));
  EXPECT_TRUE(AllShown(store, true));
  EXPECT_TRUE(AllShown(challenge, true));
}
