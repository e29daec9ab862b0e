/*
 * Fills a popup row from a challenge and wires its claim button to the owning popup.
 * FillWithChallenge drops the previous claim, checks the widgets, then shows either the claim
 * button or the progress text. The listener id it stores lets Release take the claim off again, so
 * a row holds one claim at most.
 */
#include "game/challenges/challenge_entry.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "game/challenges/challenge_ui.h"
#include "game/challenges/challenges_base_dive.h"

namespace {

// Progress and targets come from the save file: an out-of-range float is never converted to int.
std::string TruncatedText(float value) {
  // Cutting toward zero keeps a target from looking reached too early: 9.9 of 10 reads "9 / 10".
  const float whole = std::trunc(value);
  // The bound is the largest float below 2^31. That value and larger ones, infinities and NaN go
  // to to_chars, which needs no int conversion.
  if (std::isfinite(whole) && std::fabs(whole) < 2147483520.0f)
    return std::to_string(static_cast<int>(whole));
  char text[32];
  // The shortest form of a float fits in 32 characters, so no error check is needed. No terminator
  // is written, hence the explicit end below.
  const auto result = std::to_chars(text, text + sizeof text, whole);
  return std::string(text, result.ptr);
}

}  // namespace

void ChallengeEntry::FillWithChallenge(const ChallengesBaseDive* m, ChallengeUI* owner) {
  // Comes before the early returns, so a row that cannot be filled keeps no old claim.
  Release();
  // Names the first unset widget, or null when all five are set; the code below follows them
  // without further checks.
  const char* missing = !descText       ? "descText"
                        : !rewardText   ? "rewardText"
                        : !claimButton  ? "claimButton"
                        : !progressText ? "progressText"
                        : !background   ? "background"
                                        : nullptr;
  if (missing) {
    engine::Log::Error(std::string("The challenge row has no ") + missing, this);
    return;
  }
  if (!m) return;
  descText->text = m->GetChallengeDesc();
  rewardText->text = std::to_string(m->reward);
  const bool complete = m->isComplete();
  claimButton->sceneObject().SetActive(complete);
  progressText->sceneObject().SetActive(!complete);
  if (complete) {
    background->color = completedColor;
    progressText->color = engine::Color::White();
    descText->color = engine::Color::White();
    rewardText->color = engine::Color::White();
    // The player data refuses a challenge that is no longer open, and a row taken down drops
    // its claim, so the pointer is never followed once stale.
    const engine::Ref<ChallengeUI> popup = owner;
    m_ClaimListener = claimButton->onClick.AddListener([popup, m] {
      if (popup) popup->Claim(m);
    });
  } else {
    background->color = notCompletedColor;
    progressText->color = engine::Color::Black();
    descText->color = completedColor;
    progressText->text = TruncatedText(m->progress) + " / " + TruncatedText(m->max);
  }
}

void ChallengeEntry::Release() {
  if (m_ClaimListener != 0 && claimButton) claimButton->onClick.RemoveListener(m_ClaimListener);
  m_ClaimListener = 0;
}

void ChallengeEntry::Reflect(engine::TypeBuilder<ChallengeEntry>& t) {
  t.Field("descText", &ChallengeEntry::descText)
      .Field("rewardText", &ChallengeEntry::rewardText)
      .Field("claimButton", &ChallengeEntry::claimButton)
      .Field("progressText", &ChallengeEntry::progressText)
      .Field("background", &ChallengeEntry::background)
      .Field("notCompletedColor", &ChallengeEntry::notCompletedColor)
      .Field("completedColor", &ChallengeEntry::completedColor);
}

NIMBORA_REGISTER_COMPONENT(ChallengeEntry, "ChallengeEntry", engine::Component)
