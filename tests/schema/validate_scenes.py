#!/usr/bin/env python3
"""Validates scene files against the editor schema with validators nobody here wrote: Python's own
tomllib reads the TOML and Debian's python3-jsonschema checks it. Every sound scene must pass; every
case of the broken table (the sound fixture with one edit, which the scene reader refuses) must be
refused by the schema too.

Usage: validate_scenes.py SCHEMA --sound FILE... [--broken CASES --base FILE]
Exits 1 naming each scene the schema judges otherwise than the reader, 2 on a bad invocation.
"""

import argparse
import json
import sys
import tomllib

import jsonschema


def problems(validator, document):
    return sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))


def where(error):
    return "/".join(str(p) for p in error.absolute_path) or "(top)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("schema")
    parser.add_argument("--sound", nargs="+", default=[])
    parser.add_argument("--broken")
    parser.add_argument("--base")
    args = parser.parse_args()
    if bool(args.broken) != bool(args.base):
        parser.error("--broken and --base go together")

    with open(args.schema, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    faults = 0

    for path in args.sound:
        with open(path, "rb") as f:
            document = tomllib.load(f)
        for error in problems(validator, document):
            print(f"{path}: the schema refuses a sound scene at {where(error)}: {error.message}")
            faults += 1

    if args.broken:
        with open(args.base, encoding="utf-8") as f:
            base = f.read()
        with open(args.broken, "rb") as f:
            cases = tomllib.load(f)["case"]
        for number, case in enumerate(cases, 1):
            if case["replace"] not in base:
                print(f"{args.broken} case {number} ({case['what']}): the base has no "
                      f"{case['replace']!r} to replace")
                faults += 1
                continue
            text = base.replace(case["replace"], case["with"], 1)
            try:
                document = tomllib.loads(text)
            except tomllib.TOMLDecodeError as error:
                print(f"{args.broken} case {number} ({case['what']}): not TOML: {error}")
                faults += 1
                continue
            if not problems(validator, document):
                print(f"{args.broken} case {number} ({case['what']}): the reader refuses it "
                      f"({case['refused']}), but the schema accepts it")
                faults += 1

    checked = len(args.sound) + (len(cases) if args.broken else 0)
    print(f"{checked} scenes judged by the schema as by the reader" if faults == 0
          else f"{faults} scenes judged otherwise by the schema")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
