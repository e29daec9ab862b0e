#include "game/run/theme_check.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <cstdio>
#include <limits>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/reflect/content_error.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle_bird.h"
#include "game/obstacles/obstacle_content.h"
#include "game/run/level_manager_dive.h"
#include "game/run/level_part_json.h"

namespace {

// Half the width of the shaft on a 9:16 screen: a pickup beyond it could never be reached.
constexpr float kShaftHalfWidth = 14.0f;
// The same six is written out in the message of FindRunManagers and lies behind the factor 3 in
// CheckSixInARow, so they have to change together.
constexpr int kTrolleys = 6;
constexpr size_t kStages = 6;

// The path stays with the parsed part so that later faults can name the file.
struct ParsedPart {
  std::string file;
  StLevelPartCollection part;
};

std::string Index(const char* key, size_t i) {
  return std::string(key) + "[" + std::to_string(i) + "]";
}

// A stretch of x positions for the character's centre, not for its edges.
struct Interval {
  float lo, hi;
};

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// As short as the value allows: "-55", "0.25".
std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The collider's outline in its own plane: box corners, a circle's bounding square, a polygon.
std::vector<engine::Vec2> Outline(const engine::Collider2D& collider) {
  const engine::Vec2 o = collider.offset;
  if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
    const engine::Vec2 h = box->size * 0.5f;
    return {o + engine::Vec2(-h.x, -h.y), o + engine::Vec2(h.x, -h.y), o + engine::Vec2(h.x, h.y),
            o + engine::Vec2(-h.x, h.y)};
  }
  if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
    const float r = circle->radius;
    return {o + engine::Vec2(-r, -r), o + engine::Vec2(r, -r), o + engine::Vec2(r, r),
            o + engine::Vec2(-r, r)};
  }
  if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
    std::vector<engine::Vec2> points;
    for (const engine::Vec2& p : polygon->points) points.push_back(o + p);
    return points;
  }
  // Any other collider type gives no points; TemplateHazards then skips it, so it counts as no
  // hazard.
  return {};
}

bool IsHazardLayer(int layer) {
  return layer == OBSTACLE || layer == ENEMY;
}

// The hazard outlines of a template in its root's frame, grown elements included.
std::vector<std::vector<engine::Vec2>> TemplateHazards(engine::SceneObject& root) {
  std::vector<std::vector<engine::Vec2>> outlines;
  // One ObstacleBird anywhere in the template exempts all of it, its other colliders included.
  if (!root.GetComponentsInChildren<ObstacleBird>(true).empty()) return outlines;
  for (const engine::Collider2D* collider : root.GetComponentsInChildren<engine::Collider2D>(true)) {
    const engine::SceneObject& owner = collider->sceneObject();
    if (!IsHazardLayer(owner.layer())) continue;
    std::vector<engine::Vec2> outline;
    for (const engine::Vec2& p : Outline(*collider)) {
      // Going through world space applies the transforms between collider and root, and coming
      // back cancels the root's own placement.
      const engine::Vec3 world = owner.transform().TransformPoint(engine::Vec3(p, 0.0f));
      const engine::Vec3 local = root.transform().InverseTransformPoint(world);
      outline.emplace_back(local.x, local.y);
    }
    if (!outline.empty()) outlines.push_back(std::move(outline));
  }
  return outlines;
}

// Open stretches of the corridor for the character's centre at height y.
std::vector<Interval> FreeAt(float y, const std::vector<HazardBox>& hazards, const PassabilityRule& rule) {
  // Boxes are grown by half the character's width so that its centre can be treated as a point.
  // With a width of 2, a box from x 3 to 5 blocks centres from 2 to 6. Half the width serves for
  // the height too, so the character is a square.
  const float half = rule.characterWidth * 0.5f;
  std::vector<Interval> blocked;
  for (const HazardBox& box : hazards)
    if (box.minY < y + half && box.maxY > y - half) blocked.push_back({box.minX - half, box.maxX + half});
  std::sort(blocked.begin(), blocked.end(), [](const Interval& a, const Interval& b) { return a.lo < b.lo; });
  std::vector<Interval> free;
  // from is the right end of what is blocked so far. In a corridor from -10 to 10, blocked
  // stretches -4 to 2 and 0 to 5 leave -10 to -4 and 5 to 10.
  float from = -rule.corridorHalfWidth;
  for (const Interval& b : blocked) {
    if (b.lo > from) free.push_back({from, std::min(b.lo, rule.corridorHalfWidth)});
    // max is needed because a stretch may lie wholly inside an earlier, wider one.
    from = std::max(from, b.hi);
    if (from >= rule.corridorHalfWidth) break;
  }
  if (from < rule.corridorHalfWidth) free.push_back({from, rule.corridorHalfWidth});
  // Drops slivers under 0.01 wide, so a gap must be slightly wider than the character to count.
  std::erase_if(free, [](const Interval& i) { return i.hi - i.lo < 0.01f; });
  return free;
}

Interval Corridor(const PassabilityRule& rule) {
  return {-rule.corridorHalfWidth, rule.corridorHalfWidth};
}

struct Walked {
  std::vector<Interval> reachable;  // at the bottom
  std::string fault;                // "" when the bottom was reached
};

// Compares with a small tolerance, since the seam walk reaches the same rows through shifted
// heights that round differently. Both lists must be sorted and merged, as Merged leaves them.
bool Same(const std::vector<Interval>& a, const std::vector<Interval>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].lo - b[i].lo) > 1e-4f || std::abs(a[i].hi - b[i].hi) > 1e-4f) return false;
  return true;
}

std::vector<Interval> Merged(std::vector<Interval> stretches);
std::string BlockedBy(float y, const std::vector<HazardBox>& hazards, const PassabilityRule& rule);

// Walks `length` down from `top`, starting within `start`; heights in faults are from `top`.
// `rowsSeen` keeps the reachable stretches of every row; the walk ends early, as passed, once
// they match `settled` (the same rows as reached by a walk that needs no more than this one)
// at a depth of `settleFrom` or more, below which both walks meet the same hazards.
Walked Walk(const std::vector<HazardBox>& hazards, float top, float length, std::vector<Interval> reachable,
            const PassabilityRule& rule, std::vector<std::vector<Interval>>* rowsSeen = nullptr,
            const std::vector<std::vector<Interval>>* settled = nullptr, float settleFrom = 0.0f) {
  // The furthest sideways move while falling one row: the row takes step / topSpeed seconds.
  // Steering at 10 with a step of 0.5 and a speed of 20 gives 0.25.
  const float reach = rule.steerSpeed * rule.step / rule.topSpeed;
  // Rounding up and the inclusive loop make sure the bottom is tested: a length of 10 with a step
  // of 0.3 gives rows 0 to 34, the last held at depth 10.
  const int rows = static_cast<int>(std::ceil(length / rule.step));
  for (int row = 0; row <= rows; ++row) {
    const float depth = std::min(static_cast<float>(row) * rule.step, length);
    const float y = top - depth;
    const std::vector<Interval> free = FreeAt(y, hazards, rule);
    if (free.empty())
      return {{},
              "no gap as wide as the character (" + Number(rule.characterWidth) +
                  ") at y = " + Number(-depth) + BlockedBy(y, hazards, rule)};
    std::vector<Interval> next;
    for (const Interval& open : free)
      for (const Interval& from : reachable) {
        // Widens each reachable stretch by reach and cuts it to the open one. From 0 to 2 with a
        // reach of 0.5, an open stretch from 2 to 6 is entered between 2 and 2.5.
        const float lo = std::max(open.lo, from.lo - reach), hi = std::min(open.hi, from.hi + reach);
        if (lo <= hi) next.push_back({lo, hi});
      }
    if (next.empty())
      return {{},
              "the gap at y = " + Number(-depth) + " cannot be reached from the gaps above it, steering at " +
                  Number(rule.steerSpeed) + " units a second at the top speed " + Number(rule.topSpeed) +
                  BlockedBy(y, hazards, rule)};
    reachable = Merged(std::move(next));
    // Stored before the early exit and once per row, so the index in rowsSeen is the row number.
    if (rowsSeen) rowsSeen->push_back(reachable);
    // Rows compare by index, so both walks must use the same length and step. After this early
    // end, reachable belongs to the current row and not to the bottom; the caller that passes
    // settled reads only the fault.
    if (settled && depth >= settleFrom && static_cast<size_t>(row) < settled->size() &&
        Same(reachable, (*settled)[row]))
      break;
  }
  return {reachable, ""};
}

// Sorted, with overlapping stretches joined.
std::vector<Interval> Merged(std::vector<Interval> stretches) {
  std::sort(stretches.begin(), stretches.end(),
            [](const Interval& a, const Interval& b) { return a.lo < b.lo; });
  std::vector<Interval> merged;
  // Stretches that merely touch are joined too: 0 to 2, 2 to 5 and 7 to 8 become 0 to 5 and 7 to
  // 8.
  for (const Interval& i : stretches)
    if (!merged.empty() && i.lo <= merged.back().hi)
      merged.back().hi = std::max(merged.back().hi, i.hi);
    else
      merged.push_back(i);
  return merged;
}

// " (blocked by listOfLevelParts[2], [5])": the placed objects in the character's way at y.
std::string BlockedBy(float y, const std::vector<HazardBox>& hazards, const PassabilityRule& rule) {
  // Uses the same height test as FreeAt, and also leaves out boxes that do not reach into the
  // corridor. The set lists an element with several boxes once, in ascending order.
  const float half = rule.characterWidth * 0.5f;
  std::set<size_t> elements;
  for (const HazardBox& box : hazards)
    if (box.minY < y + half && box.maxY > y - half && box.maxX + half > -rule.corridorHalfWidth &&
        box.minX - half < rule.corridorHalfWidth)
      elements.insert(box.element);
  std::string text;
  elements.erase(std::numeric_limits<size_t>::max());  // the part before's own objects
  for (const size_t element : elements)
    text += (text.empty() ? " (blocked by listOfLevelParts[" : ", [") + std::to_string(element) + "]";
  return text.empty() ? text : text + ")";
}

void CheckStages(const LevelPartData& data, const std::string& themeFile, std::vector<ContentFault>& faults) {
  const std::vector<int>& counts = data.countStageParts;
  // Returns at once on a wrong size, because the checks below index the counts.
  if (counts.size() != kStages) {
    faults.push_back({themeFile, "LevelParts.countStageParts",
                      "expected 6 cumulative counts, found " + std::to_string(counts.size())});
    return;
  }
  // The counts are running totals: 2, 4, 4, 7, 9, 9 passes for nine parts, while 2, 1 is reported
  // at index 1.
  for (size_t k = 1; k < counts.size(); ++k)
    if (counts[k] < counts[k - 1])
      faults.push_back({themeFile, Index("LevelParts.countStageParts", k), "counts must not decrease"});
  if (counts.back() != static_cast<int>(data.levelPartsAll.size()))
    faults.push_back({themeFile, "LevelParts.countStageParts",
                      "the last count is " + std::to_string(counts.back()) + " but levelPartsAll holds " +
                          std::to_string(data.levelPartsAll.size()) + " parts"});
  if (counts[0] < 2)
    faults.push_back({themeFile, "LevelParts.levelPartsArraySt0",
                      "stage 0 needs at least two parts (a part is never drawn twice in a row), found " +
                          std::to_string(counts[0])});
}

std::set<std::string> CheckTemplates(const LevelPartData& data, const std::string& themeFile,
                                     std::vector<ContentFault>& faults) {
  std::set<std::string> names;
  for (size_t i = 0; i < data.levelPartObjects.size(); ++i) {
    const PooledObjects& pooled = data.levelPartObjects[i];
    const std::string key = Index("LevelParts.levelPartObjects", i);
    if (!pooled.LevelPartObject) {
      faults.push_back({themeFile, key + ".LevelPartObject", "no template is set"});
      continue;
    }
    try {
      CheckObstacleContent(*pooled.LevelPartObject);
    } catch (const engine::ContentError& e) {
      faults.push_back({themeFile, key + ".LevelPartObject",
                        "'" + e.objectPath() + "', " + e.field() + ": " + e.problem()});
    }
    if (!names.insert(pooled.LevelPartObject->name()).second)
      faults.push_back({themeFile, key, "a second template named '" + pooled.LevelPartObject->name() + "'"});
    if (const std::string fault = PooledObjects::AmountFault(pooled.amount); !fault.empty())
      faults.push_back({themeFile, key + ".amount", fault});
  }
  if (!names.contains(LevelManagerDive::k_PremiumCoinPool))
    faults.push_back({themeFile, "LevelParts.levelPartObjects",
                      std::string("no template named '") + LevelManagerDive::k_PremiumCoinPool +
                          "' for the premium coins"});
  return names;
}

void CheckPart(const ParsedPart& parsed, const std::set<std::string>& templates,
               std::vector<ContentFault>& faults) {
  const StLevelPartCollection& part = parsed.part;
  for (size_t i = 0; i < part.listOfLevelParts.size(); ++i) {
    const std::string& name = part.listOfLevelParts[i].instanceName;
    if (!templates.contains(name))
      faults.push_back({parsed.file, Index("listOfLevelParts", i) + ".instanceName",
                        "'" + name + "' is not a template of the theme's levelPartObjects"});
  }
  if (part.partLength <= 0) {
    faults.push_back(
        {parsed.file, "partLength", "must be positive, found " + std::to_string(part.partLength)});
    return;
  }
  const engine::Vec2 p = part.specialPickupPoint;
  const std::string point = "(" + Decimal(p.x) + ", " + Decimal(p.y) + ")";
  if (p.y > 0.0f || p.y < -static_cast<float>(part.partLength) || std::abs(p.x) > kShaftHalfWidth)
    faults.push_back({parsed.file, "specialPickupPoint",
                      point + " lies outside the part: y from -" + std::to_string(part.partLength) +
                          " to 0, x within " + Decimal(kShaftHalfWidth)});
  // A pickup rides its trolley until it has risen to the release height; the trolley is recycled
  // once it passes the recycle height (releasing comes first within a frame). A pickup deeper
  // than their difference is still out when its trolley goes, and the pickups placed after it
  // wait behind it.
  constexpr float kDeepestPickup =
      LevelManagerDive::k_PickupReleaseHeight - LevelManagerDive::k_RecycleHeight;
  if (p.y < kDeepestPickup)
    faults.push_back({parsed.file, "specialPickupPoint",
                      point + " lies deeper than y = " + Decimal(kDeepestPickup) +
                          ": a pickup there would not have risen to the release height " +
                          Decimal(LevelManagerDive::k_PickupReleaseHeight) +
                          " when its trolley is recycled at " + Decimal(LevelManagerDive::k_RecycleHeight)});
}

// The draw never repeats a part, so the shortest six in a row alternate the two shortest parts.
void CheckSixInARow(const std::vector<ParsedPart>& parts, const std::string& themeFile,
                    std::vector<ContentFault>& faults) {
  if (parts.empty()) return;
  std::vector<size_t> order(parts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return parts[a].part.partLength < parts[b].part.partLength; });
  const int first = parts[order[0]].part.partLength;
  const int second = parts.size() > 1 ? parts[order[1]].part.partLength : first;
  const int shortest = 3 * (first + second);
  if (static_cast<float>(shortest) <= LevelManagerDive::k_RecycleHeight)
    faults.push_back(
        {themeFile, "LevelParts",
         "six parts in a row can be " + std::to_string(shortest) + " units long (" + parts[order[0]].file +
             (parts.size() > 1 ? " and " + parts[order[1]].file : std::string()) +
             "), not more than the recycle height 110: a trolley would come round before it is free"});
}

}  // namespace

std::vector<HazardBox> PartHazards(const StLevelPartCollection& part,
                                   const std::vector<PooledObjects>& templates) {
  // Outlines are worked out once per template and reused for each placement of it.
  std::vector<std::pair<std::string, std::vector<std::vector<engine::Vec2>>>> byName;
  for (const PooledObjects& pooled : templates)
    if (pooled.LevelPartObject)
      byName.emplace_back(pooled.LevelPartObject->name(), TemplateHazards(*pooled.LevelPartObject));
  std::vector<HazardBox> boxes;
  for (size_t i = 0; i < part.listOfLevelParts.size(); ++i) {
    const LevelPartObject& placed = part.listOfLevelParts[i];
    const auto found = std::find_if(byName.begin(), byName.end(),
                                    [&](const auto& entry) { return entry.first == placed.instanceName; });
    // An unknown name adds no hazard here; CheckPart reports it.
    if (found == byName.end()) continue;
    // Points are turned about the template's root and then moved; no scale is applied. At 90
    // degrees, the point (2, 0) placed at (5, -10) lands on (5, -8).
    const float angle = glm::radians(placed.rotation);
    const float c = std::cos(angle), s = std::sin(angle);
    for (const std::vector<engine::Vec2>& outline : found->second) {
      // Starts inside out so that the first point sets all four sides; TemplateHazards returns no
      // empty outlines. The box stays axis-aligned, so a slanted shape blocks its whole bounding
      // box.
      HazardBox box{1e9f, 1e9f, -1e9f, -1e9f, i};
      for (const engine::Vec2& p : outline) {
        const float x = placed.position.x + c * p.x - s * p.y;
        const float y = placed.position.y + s * p.x + c * p.y;
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
      }
      boxes.push_back(box);
    }
  }
  return boxes;
}

std::string PassabilityFault(const StLevelPartCollection& part, const std::vector<HazardBox>& hazards,
                             const PassabilityRule& rule) {
  // Starts with the full width of the corridor at the top; the result is empty when the bottom is
  // reached.
  return Walk(hazards, 0.0f, static_cast<float>(part.partLength), {Corridor(rule)}, rule).fault;
}

namespace {

// The seam walk of SeamFault, with the walks of the two parts on their own already done.
std::string SeamFaultAfterWalks(const StLevelPartCollection& before,
                                const std::vector<HazardBox>& beforeHazards,
                                const std::vector<Interval>& leftAtBottom, const StLevelPartCollection& after,
                                const std::vector<HazardBox>& afterHazards,
                                const std::vector<std::vector<Interval>>& afterAlone,
                                const PassabilityRule& rule) {
  // Both parts share the frame of the first, so the second begins at minus its length: after a
  // part of 30, a box at y = -5 moves to -35.
  const float seam = -static_cast<float>(before.partLength);
  std::vector<HazardBox> joined = afterHazards;
  for (HazardBox& box : joined) {
    box.minY += seam;
    box.maxY += seam;
  }
  // The part before still reaches into the first rows of this one.
  float settleFrom = 0.0f;
  for (HazardBox box : beforeHazards) {
    // Copied by value so that the marker stays out of the caller's boxes; it keeps BlockedBy from
    // listing the other part's elements under this part's indices.
    box.element = std::numeric_limits<size_t>::max();
    joined.push_back(box);
    // The depth below the seam at which the earlier part stops mattering. With the seam at -30, a
    // box bottom at -33 and a width of 2, that is 3 + 1 = 4.
    settleFrom = std::max(settleFrom, seam - box.minY + rule.characterWidth * 0.5f);
  }
  return Walk(joined, seam, static_cast<float>(after.partLength), leftAtBottom, rule, nullptr, &afterAlone,
              settleFrom)
      .fault;
}

}  // namespace

std::string SeamFault(const StLevelPartCollection& before, const std::vector<HazardBox>& beforeHazards,
                      const StLevelPartCollection& after, const std::vector<HazardBox>& afterHazards,
                      const PassabilityRule& rule) {
  const Walked through =
      Walk(beforeHazards, 0.0f, static_cast<float>(before.partLength), {Corridor(rule)}, rule);
  std::vector<std::vector<Interval>> afterAlone;
  // Also returns "" when either part fails on its own, so an empty result speaks for the seam only
  // if PassabilityFault passes both parts.
  if (!through.fault.empty() ||
      !Walk(afterHazards, 0.0f, static_cast<float>(after.partLength), {Corridor(rule)}, rule, &afterAlone)
           .fault.empty())
    return "";
  return SeamFaultAfterWalks(before, beforeHazards, through.reachable, after, afterHazards, afterAlone, rule);
}

std::string ContentFault::Text() const {
  return file + ": " + key + ": " + problem;
}

std::vector<ContentFault> CheckTheme(const ThemeDataDive& theme, const std::string& themeFile) {
  std::vector<ContentFault> faults;
  const LevelPartData& data = theme.LevelParts;
  CheckStages(data, themeFile, faults);
  const std::set<std::string> templates = CheckTemplates(data, themeFile, faults);
  std::vector<ParsedPart> parts;
  // parts, hazards and walks share one index, and passable holds indices into them.
  std::vector<std::vector<HazardBox>> hazards;            // of each parsed part
  std::vector<std::vector<std::vector<Interval>>> walks;  // its reachable stretches, row by row
  std::vector<size_t> passable;
  for (size_t i = 0; i < data.levelPartsAll.size(); ++i) {
    const LevelPartFile& file = data.levelPartsAll[i];
    if (!file) {
      faults.push_back({themeFile, Index("LevelParts.levelPartsAll", i), "no level-part file is set"});
      continue;
    }
    try {
      parts.push_back({file->path, ParseLevelPart(*file)});
    } catch (const engine::ContentError& e) {
      faults.push_back({e.file(), e.field().empty() ? "(file)" : e.field(), e.problem()});
      // Leaves before anything is added to parts, hazards or walks, which keeps them in step.
      continue;
    }
    CheckPart(parts.back(), templates, faults);
    if (parts.back().part.partLength > 0) {
      hazards.push_back(PartHazards(parts.back().part, data.levelPartObjects));
      walks.emplace_back();
      // Recording the rows here spares the seam checks from walking each part alone again for
      // every pair.
      const Walked walked = Walk(hazards.back(), 0.0f, static_cast<float>(parts.back().part.partLength),
                                 {Corridor(PassabilityRule{})}, PassabilityRule{}, &walks.back());
      if (walked.fault.empty()) passable.push_back(parts.size() - 1);
      if (!walked.fault.empty()) faults.push_back({file->path, "listOfLevelParts", walked.fault});
    } else {
      // Empty entries hold the place of a part without a usable length, or later indices would
      // shift.
      hazards.emplace_back();
      walks.emplace_back();
    }
  }
  // Any part may follow any other (stage 5 draws among all of them): each must be passable from
  // wherever the one before can leave the character.
  for (const size_t after : passable)
    for (const size_t before : passable) {
      // A part is not drawn twice in a row, so it need not follow itself.
      if (before == after) continue;
      // The last recorded row of a passable part is its bottom, where the next walk starts.
      const std::string fault =
          SeamFaultAfterWalks(parts[before].part, hazards[before], walks[before].back(), parts[after].part,
                              hazards[after], walks[after], PassabilityRule{});
      if (fault.empty()) continue;
      faults.push_back({parts[after].file, "listOfLevelParts", "after " + parts[before].file + ": " + fault});
      // One bad predecessor is enough; the others are not tried for this part.
      break;
    }
  CheckSixInARow(parts, themeFile, faults);
  return faults;
}

namespace {

// Searches the object tree depth first, building a path such as "Root/Child" for the messages. An
// object without a name goes by its template, or by "?" if it has neither.
void FindRunManagers(const nlohmann::json& object, const std::string& parentPath,
                     const std::string& sceneFile, std::vector<ContentFault>& faults) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", object.value("template", std::string("?")));
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const nlohmann::json& component : *components) {
      if (!component.is_object() || component.value("type", "") != "LevelManagerDive") continue;
      // Stays 0 when the fields or the trolleys array are missing, so that case is reported as
      // well.
      size_t count = 0;
      if (auto fields = component.find("fields"); fields != component.end() && fields->is_object())
        if (auto trolleys = fields->find("trolleys"); trolleys != fields->end() && trolleys->is_array())
          count = trolleys->size();
      if (count != kTrolleys)
        faults.push_back({sceneFile, path + ": LevelManagerDive.trolleys",
                          "the run needs exactly 6 trolleys, found " + std::to_string(count)});
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const nlohmann::json& child : *children) FindRunManagers(child, path, sceneFile, faults);
}

}  // namespace

std::vector<ContentFault> CheckRunManagerTrolleys(const nlohmann::json& scene, const std::string& sceneFile) {
  std::vector<ContentFault> faults;
  // A scene that is not an object, or has no objects array, yields no faults. find is harmless on
  // other JSON types, where it returns end().
  if (auto objects = scene.find("objects");
      scene.is_object() && objects != scene.end() && objects->is_array())
    for (const nlohmann::json& object : *objects) FindRunManagers(object, "", sceneFile, faults);
  return faults;
}
