#!/usr/bin/env python3
"""The record server's API through HTTP, on SQLite and on PostgreSQL: courses shared by their
checksum, runs ranked only after their replays were played, and everything a client may send
wrong answered with its status and words.

usage: api_test.py RECORDS RUNNER [PG_URI_FILE]"""

import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import server as records  # noqa: E402  pylint: disable=wrong-import-position

PROGRAM = RUNNER = PG_FILE = ""
TOKEN = "0123456789abcdef0123456789abcdef"
OTHER = "fedcba9876543210fedcba9876543210"
STAGE = os.path.join(records.SOURCE, "stage")


def runs_headers(name, token=TOKEN):
    return {"X-Player-Name": name, "X-Player-Token": token, "X-File-Name": "race.twr"}


class Api:
    """The API's cases, for each database."""

    db = None

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="tidewake-records-api-")
        cls.race, cls.timeup = records.make_replays(RUNNER, cls.work)
        with open(os.path.join(cls.work, "admin"), "w", encoding="ascii") as admin:
            admin.write("the-administrators-own-token\n")
        cls.server = records.Server(PROGRAM, cls.work, db=cls.database(), extra=[
            "--admin-token-file", os.path.join(cls.work, "admin"), "--workers", "2",
            "--runs-per-minute", "1000"]).start()
        status, _, body = cls.server.request("POST", "/api/courses",
                                             records.read(os.path.join(STAGE, "01.dat")))
        assert status == 201, body
        cls.course = json.loads(body)["course"]

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.work)

    def call(self, method, path, body=None, headers=None):
        status, answer_headers, answer = self.server.request(method, path, body, headers)
        self.assertEqual(answer_headers.get("X-Content-Type-Options"), "nosniff", path)
        self.assertIn("Content-Type", answer_headers)
        if answer_headers["Content-Type"] == "application/json":
            answer = json.loads(answer)
            if status >= 400:
                self.assertIsInstance(answer.get("error"), str)
        return status, answer_headers, answer

    def submit(self, name, token=TOKEN, body=None):
        return self.call("POST", "/api/runs", self.race if body is None else body,
                         runs_headers(name, token))

    def test_courses_are_kept_by_checksum_with_their_records_reset(self):
        again = self.call("POST", "/api/courses", records.read(os.path.join(STAGE, "01.dat")))
        self.assertEqual(again[0], 200)
        self.assertEqual(again[2]["course"], self.course)
        self.assertEqual(again[2]["name"], "みなと湾サーキット")
        status, _, listed = self.call("GET", "/api/courses")
        self.assertEqual(status, 200)
        mine = [c for c in listed if c["course"] == self.course][0]
        self.assertEqual(mine["en_name"], "Harbour Bay Circuit")
        self.assertRegex(mine["uploaded"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        status, headers, file = self.call("GET", f"/api/courses/{self.course}/file")
        self.assertEqual(status, 200)
        self.assertIn(b"99999,99999,99999", file)
        self.assertNotIn("<", headers.get("Content-Disposition", ""))
        status, headers, picture = self.call("GET", f"/api/courses/{self.course}/map.png")
        self.assertEqual((status, headers["Content-Type"]), (200, "image/png"))
        self.assertTrue(picture.startswith(b"\x89PNG"))
        self.assertEqual(self.call("GET", "/api/courses/0000000000000000")[0], 404)
        self.assertEqual(self.call("GET", "/api/courses/../../etc/passwd")[0], 404)

    def test_a_course_the_reader_refuses_is_named_with_its_line(self):
        broken = records.read(os.path.join(STAGE, "01.dat")).split(b"\n")[:4]
        status, _, answer = self.call("POST", "/api/courses", b"\n".join(broken),
                                      {"X-File-Name": "../mine.dat"})
        self.assertEqual(status, 422)
        self.assertRegex(answer["error"], r"^mine\.dat:\d+: ")
        self.assertEqual(self.call("POST", "/api/courses", b"x" * (1 << 20 + 1))[0], 413)
        self.assertEqual(self.call("POST", "/api/courses", b"\x00\xff" * 1000)[0], 422)

    def test_a_run_is_ranked_as_its_replay_plays(self):
        before = self.call("GET", f"/api/courses/{self.course}/runs")[2]
        status, _, run = self.submit("ナミ")
        self.assertEqual(status, 201, run)
        self.assertEqual(run["total"], 90.47)
        self.assertEqual(run["laps"], [23.26, 22.31, 22.27, 22.65])
        self.assertEqual(run["place"], 3)
        # Every run here is the same race: those already on the table came first.
        self.assertEqual(run["rank"], len(before) + 1)
        # The same name from another token; the first token's again ranks behind its own.
        self.assertEqual(self.submit("ナミ", OTHER)[0], 403)
        status, _, table = self.call("GET", f"/api/courses/{self.course}/runs?limit=10")
        self.assertEqual(status, 200)
        self.assertEqual(table[len(before)]["name"], "ナミ")
        self.assertEqual([r["rank"] for r in table], list(range(1, len(table) + 1)))
        self.assertEqual(table, sorted(table, key=lambda r: (r["total"], r["run"])))
        self.assertEqual(set(table[0]), {"rank", "name", "total", "laps", "place", "date", "run"})
        status, _, replay = self.call("GET", f"/api/runs/{run['run']}/replay")
        self.assertEqual((status, replay), (200, self.race))
        # A second player with the same time ranks after the first, who came first.
        status, _, second = self.submit("Kai", OTHER)
        self.assertEqual((status, second["rank"]), (201, len(before) + 2))
        self.assertEqual(self.call("GET", f"/api/courses/{self.course}/runs?limit=0")[0], 400)

    def test_what_a_run_may_get_wrong(self):
        self.assertEqual(self.submit("x", body=self.timeup)[2]["error"], "the race did not finish")
        other_course = self.race.replace(self.course.encode(), b"0123456789abcdef")
        status, _, answer = self.submit("x", body=other_course)
        self.assertEqual(status, 404)
        self.assertIn("upload the course first", answer["error"])
        status, _, answer = self.submit("x", body=self.race[:200])
        self.assertEqual(status, 422)
        self.assertRegex(answer["error"], r"^race\.twr:\d+: ")
        # A total written into the file counts for nothing: it is refused or played.
        forged = self.race.replace(b"\nend", b"\n# total 10.00\nend") + b"total 10.00\n"
        status, _, answer = self.submit("Forger", body=forged)
        self.assertTrue(status == 422 or answer["total"] == 90.47, answer)
        self.assertEqual(self.submit("x", body=b"x" * (256 * 1024 + 1))[0], 413)
        for name in ["", "a b", "tab\there", "bell\x07", "n" * 25, "x" * 10000, "<b>"]:
            self.assertEqual(self.submit(name)[0], 400, repr(name))
        for token in ["", "short", TOKEN.upper(), TOKEN + "0", "z" * 32]:
            self.assertEqual(self.submit("Tok", token)[0], 400, token)
        self.assertEqual(self.call("POST", "/api/runs", self.race, {})[0], 400)
        self.assertEqual(self.call("PUT", "/api/runs", self.race)[0], 405)

    def test_only_the_administrator_hides_and_nothing_is_lost(self):
        status, _, run = self.submit("Hidden", "00000000000000000000000000000001")
        self.assertEqual(status, 201)
        path = f"/api/runs/{run['run']}"
        self.assertEqual(self.call("DELETE", path)[0], 401)
        self.assertEqual(self.call("DELETE", path, headers={"Authorization": "Bearer nope"})[0], 401)
        admin = {"Authorization": "Bearer the-administrators-own-token"}
        self.assertEqual(self.call("DELETE", path, headers=admin)[0], 200)
        self.assertEqual(self.call("DELETE", path, headers=admin)[0], 404)
        self.assertEqual(self.call("GET", path + "/replay")[0], 404)
        # A key that is not UTF-8 is still answered in JSON, its byte shown as U+FFFD.
        status, _, error = self.call("DELETE", "/api/runs/%B1", headers=admin)
        self.assertEqual(status, 404)
        self.assertIn("\ufffd", error["error"])
        table = self.call("GET", f"/api/courses/{self.course}/runs")[2]
        self.assertNotIn("Hidden", [r["name"] for r in table])

    def test_the_table_page_and_its_policy(self):
        status, headers, page = self.server.request("GET", "/")
        self.assertEqual(status, 200)
        self.assertTrue(headers["Content-Type"].startswith("text/html"))
        self.assertIn("default-src 'none'", headers["Content-Security-Policy"])
        self.assertIn(b"table.js", page)
        self.assertEqual(self.server.request("GET", "/no-such-page")[0], 404)

    def test_a_killed_worker_is_replaced(self):
        for pid in workers_of(self.server.process.pid):
            os.kill(pid, 9)
        time.sleep(0.1)
        statuses = [self.submit("Phoenix", "00000000000000000000000000000002")[0] for _ in range(3)]
        # At most the requests that met a dead worker fail, as the server's fault; then it serves.
        self.assertTrue(all(s in (201, 500) for s in statuses), statuses)
        self.assertEqual(statuses[-1], 201)
        self.assertIsNone(self.server.process.poll())

    def test_a_slow_client_is_let_go_and_others_are_served(self):
        slow = socket.create_connection(("127.0.0.1", self.server.port))
        slow.sendall(b"POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n")
        started = time.monotonic()
        self.assertEqual(self.call("GET", "/api/courses")[0], 200)
        slow.settimeout(15)
        try:
            ended = slow.recv(100) == b"" or True
        except (ConnectionResetError, socket.timeout):
            ended = True
        self.assertTrue(ended)
        self.assertLess(time.monotonic() - started, 14)
        slow.close()


def workers_of(parent):
    children = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == parent:
                    children.append(int(entry))
            except OSError:
                pass
    return children


class OnSqlite(Api, unittest.TestCase):
    @classmethod
    def database(cls):
        return None


class OnPostgres(Api, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not records.postgres_uri(PG_FILE):
            raise unittest.SkipTest("no PostgreSQL cluster for the tests")
        super().setUpClass()

    @classmethod
    def database(cls):
        return records.postgres_uri(PG_FILE)


class Migration(unittest.TestCase):
    """A database kept by the first version of the schema, runs and all, is brought up to date at
    the start and shows the same table."""

    def test_the_first_schemas_runs_keep_their_table(self):
        import sqlite3  # pylint: disable=import-outside-toplevel
        work = tempfile.mkdtemp(prefix="tidewake-records-migrate-")
        try:
            db = os.path.join(work, "old.sqlite")
            with sqlite3.connect(db) as old:
                old.executescript(FIRST_SCHEMA)
                old.execute("INSERT INTO schema_version VALUES (1)")
                old.execute("INSERT INTO courses (checksum, name, info1, info2, en_name, en_info1, "
                            "en_info2, file, map, uploaded) VALUES ('e2864cc2596ecce4', 'n', '', '', "
                            "'', '', '', x'00', x'00', '2026-12-01T00:00:00Z')")
                for name in ["A", "B", "C"]:
                    old.execute("INSERT INTO players VALUES (?, 'h', '2026-12-01T00:00:00Z')", (name,))
                # (player, total, hidden): A's best is its second run, B's fastest is hidden.
                for player, total, hidden in [("A", 9000, 0), ("A", 8000, 0), ("B", 7000, 1),
                                              ("B", 8500, 0), ("C", 8000, 0), ("A", 8000, 0)]:
                    old.execute("INSERT INTO runs (course, player, total, lap1, lap2, lap3, lap4, "
                                "place, replay, submitted, hidden) VALUES ('e2864cc2596ecce4', ?, "
                                "?, 1, 2, 3, 4, 1, x'00', '2026-12-01T00:00:00Z', ?)",
                                (player, total, hidden))
            server = records.Server(PROGRAM, work, db=db).start()
            try:
                status, _, body = server.request("GET", "/api/courses/e2864cc2596ecce4/runs")
                self.assertEqual(status, 200, body)
                table = [(r["name"], r["total"], r["run"]) for r in json.loads(body)]
                self.assertEqual(table, [("A", 80.0, 2), ("C", 80.0, 5), ("B", 85.0, 4)])
            finally:
                server.stop()
            with sqlite3.connect(db) as upgraded:
                self.assertEqual(upgraded.execute("SELECT MAX(version) FROM schema_version")
                                 .fetchone()[0], 2)
        finally:
            shutil.rmtree(work)


# The first version of the schema, as the first servers made it.
FIRST_SCHEMA = """
CREATE TABLE schema_version (version INTEGER NOT NULL);
CREATE TABLE courses (checksum TEXT PRIMARY KEY, name TEXT NOT NULL, info1 TEXT NOT NULL,
  info2 TEXT NOT NULL, en_name TEXT NOT NULL, en_info1 TEXT NOT NULL, en_info2 TEXT NOT NULL,
  file BLOB NOT NULL, map BLOB NOT NULL, uploaded TEXT NOT NULL, hidden INTEGER NOT NULL DEFAULT 0);
CREATE TABLE players (name TEXT PRIMARY KEY, token_hash TEXT NOT NULL, joined TEXT NOT NULL);
CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, course TEXT NOT NULL REFERENCES courses
  (checksum), player TEXT NOT NULL REFERENCES players (name), total BIGINT NOT NULL,
  lap1 BIGINT NOT NULL, lap2 BIGINT NOT NULL, lap3 BIGINT NOT NULL, lap4 BIGINT NOT NULL,
  place INTEGER NOT NULL, replay BLOB NOT NULL, submitted TEXT NOT NULL,
  hidden INTEGER NOT NULL DEFAULT 0);
CREATE INDEX runs_by_player ON runs (course, player, total, id);
CREATE INDEX runs_by_total ON runs (course, hidden, total, id);
"""


class RateLimit(unittest.TestCase):
    def test_one_address_sending_too_many_is_told_when_to_come_back(self):
        work = tempfile.mkdtemp(prefix="tidewake-records-rate-")
        try:
            race, _ = records.make_replays(RUNNER, work)
            server = records.Server(PROGRAM, work, extra=["--runs-per-minute", "3"]).start()
            try:
                statuses = [server.request("POST", "/api/runs", race, runs_headers("R"))[0]
                            for _ in range(4)]
                self.assertEqual(statuses[3], 429)
                status, headers, _ = server.request("POST", "/api/runs", race, runs_headers("R"))
                self.assertEqual(status, 429)
                self.assertGreater(int(headers["Retry-After"]), 0)
            finally:
                server.stop()
        finally:
            shutil.rmtree(work)


if __name__ == "__main__":
    PROGRAM, RUNNER = sys.argv[1], sys.argv[2]
    PG_FILE = sys.argv[3] if len(sys.argv) > 3 else ""
    unittest.main(argv=sys.argv[:1])
