-- Players are anonymous: a display name and the hash of their secret token.
CREATE TABLE players (
  id BIGSERIAL PRIMARY KEY,
  name TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  created_at TIMESTAMPTZ NOT NULL DEFAULT now()
);

-- Every replay the server played and accepted, with what it reached: the record the boards are
-- made from, and what a board can be rebuilt from.
CREATE TABLE runs (
  id BIGSERIAL PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players (id),
  score BIGINT NOT NULL,
  distance DOUBLE PRECISION NOT NULL,
  game_seconds DOUBLE PRECISION NOT NULL,
  content_hash TEXT NOT NULL,
  replay_hash TEXT NOT NULL UNIQUE,
  replay TEXT NOT NULL,
  accepted_at TIMESTAMPTZ NOT NULL DEFAULT now()
);
CREATE INDEX runs_by_player ON runs (player_id);

-- Each player's best on each board; the run that set it came first among equals.
CREATE TABLE bests (
  board TEXT NOT NULL CHECK (board IN ('score', 'distance')),
  player_id BIGINT NOT NULL REFERENCES players (id),
  value DOUBLE PRECISION NOT NULL,
  run_id BIGINT NOT NULL REFERENCES runs (id),
  PRIMARY KEY (board, player_id)
);
CREATE INDEX bests_ranked ON bests (board, value DESC, run_id);
