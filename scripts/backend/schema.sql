-- The shared leaderboard: accounts, entries, the top-ten view and the only functions the game's
-- role "hunt_game" may call. The server itself enforces the write rules: a player writes only their
-- own entry, "score" is an integer, "username" has at most 24 characters and no control characters,
-- a score is kept only when higher, and every call proves the account with its secret, of which the
-- server keeps only a SHA-256 hash. Apply with scripts/backend-schema.

SET client_min_messages = warning;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'hunt_game') THEN
        CREATE ROLE hunt_game LOGIN;
    END IF;
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO hunt_game', current_database());
END $$;

REVOKE CREATE ON SCHEMA public FROM PUBLIC;
CREATE SCHEMA IF NOT EXISTS hunt;
REVOKE ALL ON SCHEMA hunt FROM PUBLIC;
GRANT USAGE ON SCHEMA hunt TO hunt_game;

CREATE OR REPLACE FUNCTION hunt.valid_name(t text) RETURNS boolean
    LANGUAGE sql IMMUTABLE AS $$ SELECT char_length(t) <= 24 AND t !~ '[[:cntrl:]]' $$;

CREATE TABLE IF NOT EXISTS hunt.accounts (
    uid uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    secret_hash bytea NOT NULL,
    display_name text NOT NULL DEFAULT '' CHECK (hunt.valid_name(display_name))
);

CREATE TABLE IF NOT EXISTS hunt.leaderboard (
    uid uuid PRIMARY KEY REFERENCES hunt.accounts (uid),
    username text CHECK (username IS NULL OR hunt.valid_name(username)),
    score bigint NOT NULL,
    sequence bigserial NOT NULL
);

REVOKE ALL ON ALL TABLES IN SCHEMA hunt FROM PUBLIC, hunt_game;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA hunt FROM PUBLIC, hunt_game;

CREATE OR REPLACE VIEW hunt.top_ten AS
    SELECT uid::text AS key, username, score, sequence
    FROM hunt.leaderboard
    ORDER BY score DESC, sequence ASC
    LIMIT 10;
GRANT SELECT ON hunt.top_ten TO hunt_game;

-- Internal: refuses unless the secret belongs to the account.
CREATE OR REPLACE FUNCTION hunt.check_secret(p_uid uuid, p_secret text) RETURNS void
    LANGUAGE plpgsql SET search_path = hunt, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM hunt.accounts
                   WHERE uid = p_uid AND secret_hash = sha256(convert_to(p_secret, 'UTF8'))) THEN
        RAISE EXCEPTION 'permission denied: unknown user or wrong secret' USING ERRCODE = '42501';
    END IF;
END $$;

-- Internal: refuses unless the entry's key is the caller's own user id.
CREATE OR REPLACE FUNCTION hunt.check_own(p_uid uuid, p_key text) RETURNS void
    LANGUAGE plpgsql SET search_path = hunt, pg_temp AS $$
BEGIN
    IF p_key IS DISTINCT FROM p_uid::text THEN
        RAISE EXCEPTION 'permission denied: a player writes only their own entry' USING ERRCODE = '42501';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION hunt.sign_in_anonymously() RETURNS TABLE (account_uid uuid, account_secret text)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = hunt, pg_temp AS $$
DECLARE
    fresh text := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
BEGIN
    INSERT INTO hunt.accounts (secret_hash) VALUES (sha256(convert_to(fresh, 'UTF8')))
        RETURNING uid INTO account_uid;
    account_secret := fresh;
    RETURN NEXT;
END $$;

CREATE OR REPLACE FUNCTION hunt.sign_in(p_uid uuid, p_secret text) RETURNS text
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = hunt, pg_temp AS $$
BEGIN
    PERFORM hunt.check_secret(p_uid, p_secret);
    RETURN (SELECT display_name FROM hunt.accounts WHERE uid = p_uid);
END $$;

CREATE OR REPLACE FUNCTION hunt.set_display_name(p_uid uuid, p_secret text, p_name text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = hunt, pg_temp AS $$
BEGIN
    PERFORM hunt.check_secret(p_uid, p_secret);
    IF p_name IS NULL OR NOT hunt.valid_name(p_name) THEN
        RAISE EXCEPTION 'a display name has at most 24 characters and no control characters'
            USING ERRCODE = '22023';
    END IF;
    UPDATE hunt.accounts SET display_name = p_name WHERE uid = p_uid;
END $$;

CREATE OR REPLACE FUNCTION hunt.read_entry(p_uid uuid, p_secret text, p_key text) RETURNS jsonb
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = hunt, pg_temp AS $$
BEGIN
    PERFORM hunt.check_secret(p_uid, p_secret);
    PERFORM hunt.check_own(p_uid, p_key);
    RETURN (SELECT jsonb_strip_nulls(jsonb_build_object('username', username, 'score', score))
            FROM hunt.leaderboard WHERE uid = p_uid);
END $$;

-- Writes the caller's entry when its score is higher than the stored one; returns the stored entry.
CREATE OR REPLACE FUNCTION hunt.write_entry(p_uid uuid, p_secret text, p_key text, p_value jsonb) RETURNS jsonb
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = hunt, pg_temp AS $$
BEGIN
    PERFORM hunt.check_secret(p_uid, p_secret);
    PERFORM hunt.check_own(p_uid, p_key);
    IF jsonb_typeof(p_value) IS DISTINCT FROM 'object'
       OR EXISTS (SELECT 1 FROM jsonb_object_keys(p_value) k WHERE k NOT IN ('username', 'score')) THEN
        RAISE EXCEPTION 'an entry holds only "username" and "score"' USING ERRCODE = '22023';
    END IF;
    IF jsonb_typeof(p_value -> 'score') IS DISTINCT FROM 'number' OR (p_value ->> 'score') !~ '^-?[0-9]{1,18}$' THEN
        RAISE EXCEPTION '"score" must be an integer' USING ERRCODE = '22023';
    END IF;
    IF p_value ? 'username' AND (jsonb_typeof(p_value -> 'username') IS DISTINCT FROM 'string'
                                 OR NOT hunt.valid_name(p_value ->> 'username')) THEN
        RAISE EXCEPTION '"username" must be text of at most 24 characters without control characters'
            USING ERRCODE = '22023';
    END IF;
    INSERT INTO hunt.leaderboard AS entry (uid, username, score)
        VALUES (p_uid, p_value ->> 'username', (p_value ->> 'score')::bigint)
        ON CONFLICT (uid) DO UPDATE SET username = excluded.username, score = excluded.score
        WHERE entry.score < excluded.score;
    RETURN (SELECT jsonb_strip_nulls(jsonb_build_object('username', username, 'score', score))
            FROM hunt.leaderboard WHERE uid = p_uid);
END $$;

CREATE OR REPLACE FUNCTION hunt.notify_leaderboard() RETURNS trigger
    LANGUAGE plpgsql SET search_path = hunt, pg_temp AS $$
BEGIN
    PERFORM pg_notify('hunt_leaderboard', COALESCE(NEW.uid, OLD.uid)::text);
    RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS leaderboard_notify ON hunt.leaderboard;
CREATE TRIGGER leaderboard_notify AFTER INSERT OR UPDATE OR DELETE ON hunt.leaderboard
    FOR EACH ROW EXECUTE FUNCTION hunt.notify_leaderboard();

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA hunt FROM PUBLIC, hunt_game;
GRANT EXECUTE ON FUNCTION hunt.sign_in_anonymously(), hunt.sign_in(uuid, text),
    hunt.set_display_name(uuid, text, text), hunt.read_entry(uuid, text, text),
    hunt.write_entry(uuid, text, text, jsonb) TO hunt_game;
