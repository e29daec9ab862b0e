#pragma once
// The kinds of challenge; MAX is their count.

enum class ChallengeType { SINGLE_DIVE = 0, PICKUP = 1, MULTIPLIER = 2, MAX = 3 };
