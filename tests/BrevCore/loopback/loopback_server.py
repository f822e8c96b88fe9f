#!/usr/bin/env python3
"""Loopback test back end: the REST service the game client speaks to, kept in memory.

Listens on 127.0.0.1 only, over HTTP and (with --cert/--key) HTTPS, on ports the system picks; prints
"HTTP <port>", "HTTPS <port>" and "READY" on standard output once listening, and ends on SIGTERM, SIGINT or when its
standard input closes (so a crashed test never leaves it behind).

The service, under /v1: users (internal-token, second internal-token and e-mail authentications), sessions, plain
entities (/entities/) and versioned ones (/entities-occ/) with access lists, queries with the filter dialect
(quoted field names, bare operator keys: $and $or $gt $gte $lt $lte $in $nin $ne $eq $exists $regex $options),
counts, bunch deletes, batches, metric events and /currentTime. Content files are served under /content/.

Control, under /_control/ (never logged, no application id needed):
  GET    /_control/requests          every request received: method, target, headers in order, body (inflated,
                                     as text and as base64)
  DELETE /_control/requests          forget them
  POST   /_control/reset             forget everything (data, rules, requests, time, maintenance)
  POST   /_control/rules             add a fault rule (below); DELETE /_control/rules removes them all
  POST   /_control/wait              {"requests": N, "seconds": S} answers once N requests have arrived (408 after S)
  GET    /_control/mail              validation codes "mailed" by /users/auth/email/token
  GET    /_control/events            metric events received
  GET    /_control/users             the ids of every user made
  PUT    /_control/time              {"millis": n} fixes the server clock; {"millis": null} frees it
  PUT    /_control/files/NAME        the body becomes /content/NAME
  POST   /_control/maintenance       {"on": true} answers every /v1 request 503 {"code":79}
  POST   /_control/expireSessions    every session token becomes invalid (401 {"code":44})
  POST   /_control/seed              {"family":"plain"|"occ","type":T,"entity":{...},"owner":U,"acl":{...}}
                                     (an entity without owner and access lists, or one readable by ALL, is read
                                     without a session)
  GET    /_control/entities/FAMILY/TYPE   the stored entities of a type
  POST   /_control/snapshot          keeps a copy of the data (users, sessions, entities, files, ...)
  POST   /_control/restore           puts the copy back, so that each of many runs starts from the same data

A fault rule is a JSON object: "method" and "path" (exact, without the query) or "pathPrefix" select requests;
"skip" lets that many matching requests through first; "times" is how often it applies (default 1, 0 = always);
"action" is one of
  "status"  answer "status" (default 500) with "body" (default {}) without handling the request;
  "delay"   wait "seconds", then handle the request;
  "drop"    close the connection without a reply;
  "stall"   send a 200 status line, headers announcing a long body and its first bytes, then wait "seconds"
            (default 60) and close;
  "trickle" send a 200 status line and headers announcing a long body, then "bytes" (default 1024) every
            "interval" seconds (default 0.25) for "seconds" (default 60) and close;
  "huge"    answer 200 with "bytes" (default 100 MB) of body, announced by no length, then close;
  "gzipbomb" answer 200 with a gzip-encoded body that inflates to "bytes" (default 4 GiB) of zeros.
"""

import argparse
import base64
import copy
import json
import os
import re
import signal
import socket
import ssl
import sys
import threading
import time
import traceback
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

MISSING = object()
ACTIONS = ("status", "delay", "drop", "stall", "trickle", "huge", "gzipbomb")


class ApiError(Exception):
    def __init__(self, status, code, message):
        super().__init__(message)
        self.status = status
        self.code = code
        self.message = message


def fail(status, code, message):
    raise ApiError(status, code, message)


# ----------------------------------------------------------------------------------------------------------------
# The filter dialect: JSON in which object keys may also be bare words (the operator keys are written unquoted).

class FilterParser:
    def __init__(self, text):
        self.text = text
        self.i = 0

    def parse(self):
        value = self.value()
        self.blank()
        if self.i != len(self.text):
            self.error("text after the filter")
        return value

    def error(self, what):
        fail(400, 12, "bad filter at %d: %s" % (self.i, what))

    def blank(self):
        while self.i < len(self.text) and self.text[self.i] in " \t\r\n":
            self.i += 1

    def value(self):
        self.blank()
        if self.i >= len(self.text):
            self.error("unexpected end")
        c = self.text[self.i]
        if c == "{":
            return self.obj()
        if c == "[":
            return self.array()
        if c == '"':
            return self.string()
        m = re.compile(r"-?\d+(\.\d+)?([eE][+-]?\d+)?").match(self.text, self.i)
        if m:
            self.i = m.end()
            number = m.group(0)
            return float(number) if ("." in number or "e" in number or "E" in number) else int(number)
        for word, value in (("true", True), ("false", False), ("null", None)):
            if self.text.startswith(word, self.i):
                self.i += len(word)
                return value
        self.error("unexpected character %r" % c)

    def string(self):
        decoder = json.JSONDecoder()
        try:
            value, end = decoder.raw_decode(self.text, self.i)
        except ValueError:
            self.error("bad string")
        self.i = end
        return value

    def key(self):
        self.blank()
        if self.i < len(self.text) and self.text[self.i] == '"':
            return self.string()
        m = re.compile(r"[$A-Za-z_][$A-Za-z0-9_.]*").match(self.text, self.i)
        if not m:
            self.error("expected a key")
        self.i = m.end()
        return m.group(0)

    def expect(self, c):
        self.blank()
        if self.i >= len(self.text) or self.text[self.i] != c:
            self.error("expected %r" % c)
        self.i += 1

    def sequence(self, open_char, close_char, item):
        """Items between the brackets, separated by commas."""
        self.expect(open_char)
        self.blank()
        if self.text.startswith(close_char, self.i):
            self.i += 1
            return
        while True:
            item()
            self.blank()
            if self.text.startswith(",", self.i):
                self.i += 1
                continue
            self.expect(close_char)
            return

    def obj(self):
        result = {}

        def member():
            k = self.key()
            self.expect(":")
            result[k] = self.value()

        self.sequence("{", "}", member)
        return result

    def array(self):
        result = []
        self.sequence("[", "]", lambda: result.append(self.value()))
        return result


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def same(a, b):
    if is_number(a) and is_number(b):
        return a == b
    return type(a) == type(b) and a == b


def field(doc, path):
    value = doc
    for part in path.split("."):
        if not isinstance(value, dict) or part not in value:
            return MISSING
        value = value[part]
    return value


def compare(a, b, op):
    if is_number(a) and is_number(b) or isinstance(a, str) and isinstance(b, str):
        return {"$gt": a > b, "$gte": a >= b, "$lt": a < b, "$lte": a <= b}[op]
    return False


def match_operators(value, ops):
    for op, arg in ops.items():
        if op in ("$gt", "$gte", "$lt", "$lte"):
            ok = value is not MISSING and compare(value, arg, op)
        elif op == "$eq":
            ok = same(value, arg)
        elif op == "$ne":
            ok = not same(value, arg)
        elif op in ("$in", "$nin"):
            values = value if isinstance(value, list) else [value]
            found = any(same(v, a) for v in values for a in arg)
            ok = found if op == "$in" else not found
        elif op == "$exists":
            ok = (value is not MISSING) == bool(arg)
        elif op == "$regex":
            flags = re.IGNORECASE if "i" in str(ops.get("$options", "")) else 0
            ok = isinstance(value, str) and re.search(str(arg), value, flags) is not None
        else:
            ok = True  # "$options" only qualifies "$regex"
        if not ok:
            return False
    return True


OPERATORS = ("$gt", "$gte", "$lt", "$lte", "$eq", "$ne", "$in", "$nin", "$exists", "$regex", "$options")


def check_filter(flt):
    """Refuses a filter with an unknown operator or a misplaced one before anything is matched."""
    if not isinstance(flt, dict):
        fail(400, 12, "a filter is an object")
    for key, cond in flt.items():
        if key in ("$and", "$or"):
            if not isinstance(cond, list):
                fail(400, 12, "%s takes an array" % key)
            for part in cond:
                check_filter(part)
        elif key.startswith("$"):
            fail(400, 12, "unknown operator %s" % key)
        elif isinstance(cond, dict) and any(k.startswith("$") for k in cond):
            for op, arg in cond.items():
                if op not in OPERATORS:
                    fail(400, 12, "unknown operator %s" % op)
                if op in ("$in", "$nin") and not isinstance(arg, list):
                    fail(400, 12, "%s takes an array" % op)
                if op == "$regex":
                    try:
                        re.compile(str(arg))
                    except re.error:
                        fail(400, 12, "bad regular expression")


def matches(doc, flt):
    """Whether the document passes the filter (already checked by check_filter)."""
    for key, cond in flt.items():
        if key in ("$and", "$or"):
            results = [matches(doc, c) for c in cond]
            if not (all(results) if key == "$and" else any(results)):
                return False
        else:
            value = field(doc, key)
            if isinstance(cond, dict) and cond and all(k.startswith("$") for k in cond):
                if not match_operators(value, cond):
                    return False
            elif not same(value, cond):
                return False
    return True


# ----------------------------------------------------------------------------------------------------------------
# The service's data.

def json_body(text, what="body"):
    try:
        return json.loads(text) if text else None
    except ValueError:
        fail(400, 12, "%s is not JSON" % what)


def acl_lists(acl):
    lists = {"read": [], "rw": [], "admin": []}
    if isinstance(acl, dict):
        for name in lists:
            entry = acl.get(name)
            if isinstance(entry, dict) and isinstance(entry.get("user"), list):
                lists[name] = [u for u in entry["user"] if isinstance(u, str)]
    return lists


def acl_json(lists):
    return {name: {"user": users, "groups": []} for name, users in lists.items() if users}


class Service:
    def __init__(self, content_dir, app_id):
        self.lock = threading.RLock()
        self.content_dir = content_dir
        self.app_id = app_id
        self.reset()

    def reset(self):
        with self.lock:
            self.users = {}
            self.sessions = {}
            self.entities = {}
            self.events = []
            self.mail = []
            self.codes = {}
            self.files = {}
            self.fixed_millis = None
            self.maintenance = False
            self.counter = 0

    DATA = ("users", "sessions", "entities", "events", "mail", "codes", "files", "counter")

    def snapshot(self):
        with self.lock:
            self.kept = copy.deepcopy({name: getattr(self, name) for name in self.DATA})

    def restore(self):
        with self.lock:
            for name, value in copy.deepcopy(getattr(self, "kept", {})).items():
                setattr(self, name, value)

    def now_millis(self):
        return self.fixed_millis if self.fixed_millis is not None else int(time.time() * 1000)

    def next_id(self, prefix):
        self.counter += 1
        return "%s%022x" % (prefix, self.counter)

    # Users and sessions.

    def user_json(self, user):
        auth = {}
        for kind, name in (("internal", "internalToken"), ("email", "email")):
            a = user["auth"].get(kind)
            if a:
                auth[name] = {"userId": a["userId"], "createdAt": a["createdAt"], "updatedAt": a["updatedAt"]}
        return {"id": user["id"], "fullName": user["fullName"], "avatarURL": user["avatarURL"],
                "createdAt": user["createdAt"], "updatedAt": user["updatedAt"], "authentication": auth,
                "custom": dict(user["custom"])}

    def session_user(self, headers, required=True):
        token = headers.get("vantari-session-token")
        user_id = self.sessions.get(token) if token else None
        if user_id is None and required:
            fail(401, 44, "session not valid")
        return user_id

    def own_user(self, headers, user_id):
        me = self.session_user(headers)
        if user_id not in self.users:
            fail(404, 4, "no such user")
        if me != user_id:
            fail(403, 5, "not your user")
        return self.users[user_id]

    def find_auth(self, kind, user_id):
        for user in self.users.values():
            a = user["auth"].get(kind)
            if a and a["userId"] == user_id:
                return user
        return None

    def set_auth(self, user, kind, user_id, secret):
        now = self.now_millis()
        old = user["auth"].get(kind)
        user["auth"][kind] = {"userId": user_id, "secret": secret,
                              "createdAt": old["createdAt"] if old else now, "updatedAt": now}

    def new_session(self, user):
        token = "st" + self.next_id("")
        self.sessions[token] = user["id"]
        return 201, {"sessionToken": token, "userId": user["id"]}

    def create_user(self, body):
        internal = field(body or {}, "authentication.internalToken")
        if not isinstance(internal, dict) or not isinstance(internal.get("accessToken"), str):
            fail(400, 12, "an internal token is needed")
        now = self.now_millis()
        user = {"id": self.next_id("5a"), "fullName": "", "avatarURL": "", "createdAt": now, "updatedAt": now,
                "auth": {}, "custom": {}, "tokenTwo": None}
        auth_id = internal.get("userId") if isinstance(internal.get("userId"), str) else user["id"]
        if self.find_auth("internal", auth_id):
            fail(403, 6, "internal token user exists")
        self.set_auth(user, "internal", auth_id, internal["accessToken"])
        self.users[user["id"]] = user
        return 201, self.user_json(user)

    def login(self, kind, body):
        body = body if isinstance(body, dict) else {}
        if kind == "email":
            user = self.find_auth("email", body.get("email"))
            ok = user is not None and user["auth"]["email"]["secret"] == body.get("password")
        elif kind == "internalToken":
            token = body.get("accessToken")
            if "userId" in body:
                user = self.find_auth("internal", body.get("userId"))
            else:
                user = next((u for u in self.users.values()
                             if u["auth"].get("internal", {}).get("secret") == token), None)
            ok = user is not None and user["auth"]["internal"]["secret"] == token
        else:
            token = body.get("accessToken")
            user = next((u for u in self.users.values() if token and u["tokenTwo"] == token), None)
            ok = user is not None
        if not ok:
            fail(401, 41, "wrong credentials")
        return self.new_session(user)

    def mail_code(self, query):
        email = query.get("email", "")
        operation = query.get("operation_type", "")
        if not email:
            fail(400, 12, "no e-mail")
        if operation == "registerNewEmailAuth" and self.find_auth("email", email) is not None:
            fail(403, 33, "e-mail held by another user")
        if operation == "resetPassword" and self.find_auth("email", email) is None:
            fail(404, 4, "no such user")
        code = "%06d" % (100000 + len(self.mail) + 1)
        self.codes[(email, operation)] = code
        self.mail.append({"email": email, "operation_type": operation, "template": query.get("template", ""),
                          "language": query.get("language", ""), "code": code})
        return 200, {}

    def use_code(self, email, operation, code):
        if not code or self.codes.get((email, operation)) != code:
            fail(401, 30, "wrong code")
        del self.codes[(email, operation)]

    def email_auth(self, headers, user_id, body):
        user = self.own_user(headers, user_id)
        body = body if isinstance(body, dict) else {}
        email = body.get("email")
        if not isinstance(email, str) or not email or not isinstance(body.get("password"), str):
            fail(400, 12, "e-mail and password are needed")
        other = self.find_auth("email", email)
        if "newPassword" in body:
            current = user["auth"].get("email")
            if not current or current["secret"] != body["password"]:
                fail(403, 31, "wrong password")
            if other and other is not user:
                fail(409, 32, "e-mail in use")
            self.set_auth(user, "email", email, body["newPassword"])
        else:
            if other:
                fail(409, 32, "e-mail in use")
            self.use_code(email, "registerNewEmailAuth", body.get("validationCode"))
            self.set_auth(user, "email", email, body["password"])
        return 200, self.user_json(user)

    def reset_password(self, body):
        body = body if isinstance(body, dict) else {}
        user = self.find_auth("email", body.get("email"))
        if not user:
            fail(404, 4, "no such user")
        self.use_code(body["email"], "resetPassword", body.get("verificationCode"))
        self.set_auth(user, "email", body["email"], body.get("newPassword", ""))
        return 200, {}

    def change_user(self, headers, user_id, body):
        user = self.own_user(headers, user_id)
        if not isinstance(body, dict):
            fail(400, 12, "a user is an object")
        for name in ("fullName", "avatarURL"):
            if isinstance(body.get(name), str):
                user[name] = body[name]
        if isinstance(body.get("custom"), dict):
            user["custom"] = {k: v for k, v in body["custom"].items() if isinstance(v, str)}
        user["updatedAt"] = self.now_millis()
        return 200, self.user_json(user)

    def users_api(self, method, parts, query, headers, body):
        if parts == ["users"] and method == "POST":
            return self.create_user(body)
        if parts == ["users", "auth", "email", "queryTwo"] and method == "POST":
            user = self.find_auth("email", field(body or {}, "authentication.email.email"))
            if not user:
                fail(404, 4, "no such user")
            return 200, self.user_json(user)
        if parts == ["users", "auth", "email", "token"] and method == "GET":
            return self.mail_code(query)
        if parts == ["users", "auth", "email", "reset"] and method == "PUT":
            return self.reset_password(body)
        if len(parts) == 2 and method == "GET":
            self.session_user(headers)
            user = self.users.get(parts[1])
            if not user:
                fail(404, 4, "no such user")
            return 200, self.user_json(user)
        if len(parts) == 2 and method == "PUT":
            return self.change_user(headers, parts[1], body)
        if len(parts) == 4 and parts[2] == "auth":
            user_id, what = parts[1], parts[3]
            if what == "internalToken" and method == "PUT":
                user = self.own_user(headers, user_id)
                token = (body or {}).get("accessToken") if isinstance(body, dict) else None
                if not isinstance(token, str):
                    fail(400, 12, "an access token is needed")
                auth_id = body.get("userId") if isinstance(body.get("userId"), str) else user_id
                holder = self.find_auth("internal", auth_id)
                if holder is not None and holder is not user:
                    fail(409, 6, "internal token user exists")
                self.set_auth(user, "internal", auth_id, token)
                return 200, self.user_json(user)
            if what == "internalTokenTwo" and method == "GET":
                user = self.own_user(headers, user_id)
                if not user["tokenTwo"]:
                    user["tokenTwo"] = "t2" + self.next_id("")
                return 200, {"accessToken": user["tokenTwo"]}
            if what == "email" and method == "PUT":
                return self.email_auth(headers, user_id, body)
        fail(404, 1, "no such resource")

    # Entities.

    def store(self, family, etype):
        return self.entities.setdefault((family, etype), {})

    def entity_json(self, family, entity):
        result = dict(entity["data"])
        result["id"] = entity["id"]
        if family == "occ":
            result["version"] = entity["version"]
        return result

    def allowed(self, entity, user_id, right):
        lists = entity["acl"]
        if entity["owner"] == user_id or not any(lists.values()):
            return True
        names = {"read": ("read", "rw", "admin"), "write": ("rw", "admin"), "admin": ("admin",)}[right]
        return any(user_id in lists[n] or "ALL" in lists[n] for n in names)

    def get_entity(self, family, etype, eid, user_id, right):
        entity = self.store(family, etype).get(eid)
        if entity is None:
            fail(404, 20, "no such entity")
        if not self.allowed(entity, user_id, right):
            fail(403, 21, "not allowed")
        return entity

    def check_version(self, entity, version):
        if version is None or str(version) != str(entity["version"]):
            fail(409, 22, "version conflict")

    def add_entity(self, family, etype, data, owner, acl):
        entities = self.store(family, etype)
        eid = data.pop("id", None)
        if not isinstance(eid, str) or not eid:
            eid = self.next_id("5e")
        elif eid in entities:
            fail(409, 58, "entity exists")
        data.pop("version", None)
        entity = {"id": eid, "data": data, "owner": owner, "acl": acl_lists(acl), "version": 1}
        entities[eid] = entity
        return entity

    def query(self, family, etype, user_id, flt, matrix):
        candidates = [e for e in self.store(family, etype).values() if self.allowed(e, user_id, "read")]
        found = [e for e in candidates if matches(self.entity_json(family, e), flt)]
        order_field = matrix.get("order_field")
        if order_field:
            descending = matrix.get("order", "ASC").upper() == "DESC"
            present = [e for e in found if field(self.entity_json(family, e), order_field) is not MISSING]
            absent = [e for e in found if e not in present]
            present.sort(key=lambda e: sort_key(field(self.entity_json(family, e), order_field)),
                         reverse=descending)
            found = absent + present if not descending else present + absent
        size = int(matrix["page_size"]) if "page_size" in matrix else None
        index = int(matrix.get("page_index", 0))
        if size is not None:
            found = found[index * size:(index + 1) * size]
        return found

    def public(self, entity):
        """Readable without a session: no owner and no access lists, or read open to ALL."""
        lists = entity["acl"]
        return (not entity["owner"] and not any(lists.values())) or any(
            "ALL" in lists[n] for n in ("read", "rw", "admin"))

    def entities_api(self, method, family, parts, query, matrix, headers, body):
        # One public entity (the application's configuration, the worlds) is read before any login.
        anonymous = method == "GET" and len(parts) == 2
        user_id = self.session_user(headers, required=not anonymous)
        if user_id is None and anonymous:
            entity = self.store(family, parts[0]).get(parts[1])
            if entity is None or not self.public(entity):
                fail(401, 44, "session not valid")
            return 200, self.entity_json(family, entity)
        if not parts:
            fail(404, 1, "no entity type")
        etype = parts[0]
        if len(parts) == 1 and method == "POST":
            if not isinstance(body, dict):
                fail(400, 12, "an entity is an object")
            acl = body.pop("acl", None)
            entity = self.add_entity(family, etype, body, user_id, acl)
            return 201, self.entity_json(family, entity)
        if len(parts) == 2 and parts[1] in ("query", "count", "delete") and method == "POST":
            if parts[1] == "delete":
                ids = body.get("ids") if isinstance(body, dict) else None
                if family != "plain" or not isinstance(ids, list):
                    fail(400, 12, "a list of ids is needed")
                entities = self.store(family, etype)
                gone = [i for i in ids if i in entities and self.allowed(entities[i], user_id, "write")]
                for i in gone:
                    del entities[i]
                return 200, {"count": len(gone)}
            found = self.query(family, etype, user_id, self.filter_of(body), matrix if parts[1] == "query" else {})
            if parts[1] == "count":
                return 200, {"count": len(found)}
            if not found:
                return 204, None
            return 200, [self.entity_json(family, e) for e in found]
        if len(parts) == 2:
            eid = parts[1]
            if method == "GET":
                return 200, self.entity_json(family, self.get_entity(family, etype, eid, user_id, "read"))
            if method == "PUT":
                entity = self.get_entity(family, etype, eid, user_id, "write")
                if not isinstance(body, dict):
                    fail(400, 12, "an entity is an object")
                if family == "occ":
                    self.check_version(entity, body.get("version"))
                    entity["version"] += 1
                data = {k: v for k, v in body.items() if k not in ("id", "version", "acl")}
                entity["data"] = data
                return 200, self.entity_json(family, entity)
            if method == "DELETE":
                entity = self.get_entity(family, etype, eid, user_id, "write")
                if family == "occ":
                    self.check_version(entity, query.get("version"))
                del self.store(family, etype)[eid]
                return 204, None
        if len(parts) == 3 and parts[2] == "acl" and method == "PUT":
            entity = self.get_entity(family, etype, parts[1], user_id, "admin")
            if not isinstance(body, dict):
                fail(400, 12, "access lists are an object")
            if family == "occ":
                if "version" in body:
                    self.check_version(entity, body["version"])
                entity["version"] += 1
            entity["acl"] = acl_lists(body)
            result = self.entity_json(family, entity)
            result["acl"] = acl_json(entity["acl"])
            return 200, result
        fail(404, 1, "no such resource")

    def filter_of(self, body_text):
        if body_text is None or not body_text.strip():
            return {}
        flt = FilterParser(body_text).parse()
        check_filter(flt)
        return flt


def sort_key(value):
    if is_number(value):
        return (0, value, "")
    return (1, 0, json.dumps(value, sort_keys=True) if not isinstance(value, str) else value)


# ----------------------------------------------------------------------------------------------------------------
# Fault rules and the request log.

class Control:
    def __init__(self):
        self.lock = threading.Condition()
        self.rules = []
        self.log = []
        self.stop = threading.Event()

    def clear(self):
        with self.lock:
            self.rules = []
            self.log = []

    def add_rule(self, rule):
        if not isinstance(rule, dict) or rule.get("action") not in ACTIONS:
            fail(400, 12, "a rule needs an action: " + ", ".join(ACTIONS))
        rule = dict(rule)
        times = int(rule.get("times", 1))
        rule["left"] = None if times == 0 else times
        rule["skip"] = int(rule.get("skip", 0))
        with self.lock:
            self.rules.append(rule)
            return len(self.rules)

    def rule_for(self, method, path):
        with self.lock:
            for rule in self.rules:
                if rule.get("method") and rule["method"] != method:
                    continue
                if "path" in rule and rule["path"] != path:
                    continue
                if "pathPrefix" in rule and not path.startswith(rule["pathPrefix"]):
                    continue
                if rule["skip"] > 0:
                    rule["skip"] -= 1
                    continue
                if rule["left"] is None:
                    return rule
                if rule["left"] > 0:
                    rule["left"] -= 1
                    return rule
        return None

    def record(self, entry):
        with self.lock:
            entry["seq"] = len(self.log) + 1
            self.log.append(entry)
            self.lock.notify_all()

    def wait_for(self, count, seconds):
        with self.lock:
            return self.lock.wait_for(lambda: len(self.log) >= count or self.stop.is_set(), seconds)


# ----------------------------------------------------------------------------------------------------------------
# HTTP.

def split_matrix(path):
    """'/v1/entities/T/query;page_index=0;order=ASC' -> ('/v1/entities/T/query', {'page_index': '0', ...})"""
    segments = path.split("/")
    matrix = {}
    last = segments[-1]
    if ";" in last:
        name, *params = last.split(";")
        segments[-1] = name
        for p in params:
            k, _, v = p.partition("=")
            matrix[unquote(k)] = unquote(v)
    return "/".join(segments), matrix


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "loopback/1"

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        self.handle_any()

    do_POST = do_PUT = do_DELETE = do_PATCH = do_GET

    def send_json(self, status, payload, extra_headers=()):
        data = b"" if payload is None else json.dumps(payload, separators=(",", ":")).encode()
        self.send_bytes(status, data, "application/json", extra_headers)

    def send_bytes(self, status, data, content_type, extra_headers=()):
        accept = self.headers.get("Accept-Encoding", "")
        self.send_response(status)
        if data and len(data) >= 256 and "gzip" in accept and status != 204:
            compressor = zlib.compressobj(6, zlib.DEFLATED, 31)
            data = compressor.compress(data) + compressor.flush()
            self.send_header("Content-Encoding", "gzip")
        if status != 204:
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
        for name, value in extra_headers:
            self.send_header(name, value)
        self.end_headers()
        if status != 204:
            self.wfile.write(data)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        raw = self.rfile.read(length) if length > 0 else b""
        gzipped = self.headers.get("Content-Encoding", "").lower() == "gzip"
        body, gzip_error = raw, None
        if gzipped:
            try:
                inflater = zlib.decompressobj(31)
                body = inflater.decompress(raw) + inflater.flush()
                if not inflater.eof or inflater.unused_data:
                    gzip_error = "the gzip stream does not end where the body does"
            except zlib.error as error:
                gzip_error = str(error)
        return raw, body, gzipped, gzip_error

    def handle_any(self):
        try:
            raw, body, gzipped, gzip_error = self.read_body()
            target = self.path
            path = urlsplit(target).path
            if path.startswith("/_control/"):
                status, payload, content_type = self.server.app.control(self.command, path, body)
                if content_type:
                    self.send_bytes(status, payload, content_type)
                else:
                    self.send_json(status, payload)
                return
            self.server.app.control_state.record({
                "scheme": self.server.scheme, "method": self.command, "target": target,
                "headers": [[k, v] for k, v in self.headers.items()],
                "body": body.decode("utf-8", "replace"),
                "bodyBase64": base64.b64encode(body).decode(),
                "rawLength": len(raw), "gzip": gzipped, "gzipError": gzip_error,
                "connection": self.connection_id})
            rule = self.server.app.control_state.rule_for(self.command, path)
            if rule and self.apply_rule(rule):
                return
            if gzip_error:
                self.send_json(400, {"code": 13, "message": "bad gzip body: " + gzip_error})
                return
            status, payload, content_type = self.server.app.serve(self.command, target, self.headers, body)
            if content_type:
                self.send_bytes(status, payload, content_type)
            else:
                self.send_json(status, payload)
        except ApiError as error:
            self.send_json(error.status, {"code": error.code, "message": error.message})
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
        except Exception:  # a fault of the test peer itself
            traceback.print_exc()
            self.send_json(500, {"code": 99, "message": "loopback server fault"})

    def stream_body(self, chunks, headers):
        """Sends a 200 reply whose body comes from the chunks, until they end or the client goes."""
        self.send_response(200)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.close_connection = True
        try:
            for chunk in chunks:
                if chunk:
                    self.wfile.write(chunk)
            self.wfile.flush()
        except OSError:
            pass

    def apply_rule(self, rule):
        """True when the rule answered the request itself."""
        action = rule["action"]
        stop = self.server.app.control_state.stop
        if action == "huge":
            left = int(rule.get("bytes", 100 * 1000 * 1000))

            def huge():
                nonlocal left
                block = b" " * 65536
                while left > 0:
                    yield block[:left]
                    left -= len(block)
            self.stream_body(huge(), [("Content-Type", "application/json")])
            return True
        if action == "gzipbomb":
            def bomb():
                packer = zlib.compressobj(9, zlib.DEFLATED, 31)
                block = bytes(1 << 20)
                for _ in range(int(rule.get("bytes", 4 << 30)) >> 20):
                    yield packer.compress(block)
                yield packer.flush()
            self.stream_body(bomb(), [("Content-Type", "application/json"), ("Content-Encoding", "gzip")])
            return True
        if action == "trickle":
            def trickle():
                deadline = time.monotonic() + float(rule.get("seconds", 60))
                while time.monotonic() < deadline and not stop.is_set():
                    yield b" " * int(rule.get("bytes", 1024))
                    stop.wait(float(rule.get("interval", 0.25)))
            self.stream_body(trickle(), [("Content-Type", "application/json"), ("Content-Length", "1000000")])
            return True
        if action == "delay":
            stop.wait(float(rule.get("seconds", 1)))
            return False
        if action == "drop":
            self.close_connection = True
            return True
        if action == "status":
            body = rule.get("body", "{}")
            self.send_bytes(int(rule.get("status", 500)), body.encode(), "application/json")
            return True
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", "1000000")
        self.end_headers()
        self.wfile.write(b"[" + b" " * 63)
        self.wfile.flush()
        stop.wait(float(rule.get("seconds", 60)))
        self.close_connection = True
        return True

    def setup(self):
        super().setup()
        # Headers and body leave in separate writes: without this, delayed acknowledgements stall keep-alive
        # connections for tens of milliseconds per reply.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.connection_id = self.server.next_connection()


class App:
    def __init__(self, service):
        self.service = service
        self.control_state = Control()

    def serve(self, method, target, headers, body):
        service = self.service
        parts_url = urlsplit(target)
        path, matrix = split_matrix(parts_url.path)
        query = {k: v[0] for k, v in parse_qs(parts_url.query, keep_blank_values=True).items()}
        if path.startswith("/content/"):
            return self.content(method, unquote(path[len("/content/"):]))
        if not path.startswith("/v1/"):
            fail(404, 1, "no such resource")
        with service.lock:
            if service.maintenance:
                fail(503, 79, "maintenance")
        app_id = headers.get("Vantari-App-Id")
        if not app_id:
            fail(400, 2, "no application id")
        if service.app_id and app_id != service.app_id:
            fail(401, 3, "unknown application id")
        parts = [unquote(p) for p in path[len("/v1/"):].split("/")]
        lower = {k.lower(): v for k, v in headers.items()}
        text = body.decode("utf-8", "replace")
        with service.lock:
            status, payload = self.route(method, parts, query, matrix, lower, text)
        return status, payload, None

    def route(self, method, parts, query, matrix, headers, text):
        service = self.service
        head = parts[0]
        if head == "currentTime" and method == "GET":
            return 200, {"timeInMillisFrom1970": service.now_millis()}
        if head == "session":
            if len(parts) == 1 and method == "GET":
                return 200, {"active": service.session_user(headers, required=False) is not None}
            if len(parts) == 2 and method == "POST" and parts[1] in ("email", "internalToken", "internalTokenTwo"):
                return service.login(parts[1], json_body(text))
        if head == "users":
            return service.users_api(method, parts, query, headers, json_body(text))
        if head in ("entities", "entities-occ"):
            family = "plain" if head == "entities" else "occ"
            body = text if (len(parts) == 3 and parts[2] in ("query", "count")) else json_body(text)
            return service.entities_api(method, family, parts[1:], query, matrix, headers, body)
        if head == "events" and method == "POST" and len(parts) == 1:
            events = json_body(text)
            if not isinstance(events, list):
                fail(400, 12, "events come in an array")
            service.events.extend(events)
            return 200, {"count": len(events)}
        if head == "batch" and method == "PUT" and len(parts) == 1:
            return 200, self.batch(json_body(text))
        fail(404, 1, "no such resource")

    def batch(self, operations):
        if not isinstance(operations, list):
            fail(400, 12, "a batch is an array")
        results = []
        for op in operations:
            try:
                if not isinstance(op, dict) or not isinstance(op.get("endpoint"), str):
                    fail(400, 12, "a batch element needs an endpoint")
                endpoint = urlsplit(op["endpoint"])
                path, matrix = split_matrix(endpoint.path)
                if not path.startswith("/v1/"):
                    fail(404, 1, "no such resource")
                query = {k: v[0] for k, v in parse_qs(endpoint.query, keep_blank_values=True).items()}
                headers = {str(k).lower(): str(v) for k, v in (op.get("headers") or {}).items()}
                body = op.get("body")
                text = "" if body is None else json.dumps(body, separators=(",", ":"))
                parts = [unquote(p) for p in path[len("/v1/"):].split("/")]
                status, payload = self.route(str(op.get("method", "")), parts, query, matrix, headers, text)
            except ApiError as error:
                status, payload = error.status, {"code": error.code, "message": error.message}
            entry = {"code": status}
            if payload is not None:
                entry["body"] = payload
            results.append(entry)
        return results

    def content(self, method, name):
        if method != "GET":
            fail(405, 1, "content is read only")
        with self.service.lock:
            data = self.service.files.get(name)
        if data is None and self.service.content_dir:
            root = os.path.realpath(self.service.content_dir)
            full = os.path.realpath(os.path.join(root, name))
            if full.startswith(root + os.sep) and os.path.isfile(full):
                with open(full, "rb") as f:
                    data = f.read()
        if data is None:
            fail(404, 1, "no such file")
        return 200, data, "application/octet-stream"

    def control(self, method, path, body):
        service, state = self.service, self.control_state
        name = path[len("/_control/"):]
        if name == "wait" and method == "POST":
            # Blocks (without the service's lock) until that many requests have arrived: tests wait on this
            # instead of sleeping.
            payload = json_body(body.decode("utf-8", "replace")) or {}
            if state.wait_for(int(payload.get("requests", 1)), float(payload.get("seconds", 10))):
                return 200, {}, None
            return 408, {"code": 98, "message": "not that many requests"}, None
        payload = json_body(body.decode("utf-8", "replace")) if body and not name.startswith("files/") else None
        with service.lock:
            if name == "requests" and method == "GET":
                with state.lock:
                    return 200, {"requests": list(state.log)}, None
            if name == "requests" and method == "DELETE":
                with state.lock:
                    state.log = []
                return 200, {}, None
            if name == "reset" and method == "POST":
                service.reset()
                state.clear()
                return 200, {}, None
            if name == "rules" and method == "POST":
                return 200, {"id": state.add_rule(payload)}, None
            if name == "rules" and method == "DELETE":
                with state.lock:
                    state.rules = []
                return 200, {}, None
            if name == "mail" and method == "GET":
                return 200, {"mail": service.mail}, None
            if name == "events" and method == "GET":
                return 200, {"events": service.events}, None
            if name == "users" and method == "GET":
                with service.lock:
                    return 200, {"users": sorted(service.users)}, None
            if name == "time" and method == "PUT":
                millis = (payload or {}).get("millis")
                service.fixed_millis = int(millis) if millis is not None else None
                return 200, {}, None
            if name.startswith("files/") and method == "PUT":
                service.files[unquote(name[len("files/"):])] = body
                return 200, {}, None
            if name == "maintenance" and method == "POST":
                service.maintenance = bool((payload or {}).get("on"))
                return 200, {}, None
            if name == "expireSessions" and method == "POST":
                service.sessions = {}
                return 200, {}, None
            if name in ("snapshot", "restore") and method == "POST":
                getattr(service, name)()
                return 200, {}, None
            if name == "seed" and method == "POST":
                if not isinstance(payload, dict) or not isinstance(payload.get("entity"), dict):
                    fail(400, 12, "seed needs an entity")
                family = "occ" if payload.get("family") == "occ" else "plain"
                entity = service.add_entity(family, str(payload.get("type", "")), dict(payload["entity"]),
                                            payload.get("owner"), payload.get("acl"))
                return 200, service.entity_json(family, entity), None
            if name.startswith("entities/") and method == "GET":
                _, family, etype = (name.split("/", 2) + ["", ""])[:3]
                stored = service.store("occ" if family == "occ" else "plain", unquote(etype))
                return 200, {"entities": [dict(service.entity_json(family, e), _owner=e["owner"],
                                                _acl=acl_json(e["acl"])) for e in stored.values()]}, None
        fail(404, 1, "no such control")


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, app, scheme, context):
        self.app = app
        self.scheme = scheme
        self.context = context
        self.connections = 0
        self.connection_lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), Handler)

    def next_connection(self):
        with self.connection_lock:
            self.connections += 1
            return self.connections

    def finish_request(self, request, client_address):
        # The TLS handshake runs here, on the connection's own thread, so a slow client blocks nobody else.
        if self.context is None:
            return super().finish_request(request, client_address)
        try:
            secure = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return None
        try:
            super().finish_request(secure, client_address)
        finally:
            secure.close()
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cert", help="server certificate (PEM) for HTTPS")
    parser.add_argument("--key", help="its private key (PEM)")
    parser.add_argument("--content-dir", help="folder served under /content/")
    parser.add_argument("--app-id", help="the only application id accepted (any when absent)")
    args = parser.parse_args()

    app = App(Service(args.content_dir, args.app_id))
    servers = [Server(app, "http", None)]
    print("HTTP %d" % servers[0].server_address[1])
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        servers.append(Server(app, "https", context))
        print("HTTPS %d" % servers[1].server_address[1])
    print("READY", flush=True)

    stop = app.control_state.stop
    for sig in (signal.SIGTERM, signal.SIGINT):
        signal.signal(sig, lambda *_: stop.set())

    def watch_stdin():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        except OSError:
            pass
        stop.set()

    threading.Thread(target=watch_stdin, daemon=True).start()
    for server in servers:
        threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()
    # Polled rather than waited on: the signal handler sets the event in this thread, and setting it while this
    # thread sat inside the event's own wait could deadlock on the event's lock.
    while not stop.is_set():
        time.sleep(0.1)
    for server in servers:
        server.shutdown()
        server.server_close()


if __name__ == "__main__":
    main()
