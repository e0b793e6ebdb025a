"""Imports each help module given (any module it imports is a stub) and checks
that inspect.signature of every function named in "signatures.txt" beside it
gives the names listed there: lines of "function: a, b". Exits 1 on the first
difference, naming the file."""

import importlib.util
import inspect
import sys
import types
from pathlib import Path


class _Stubs:
    """Answers every import no other finder answers with an empty module."""

    def find_spec(self, name, path=None, target=None):
        return importlib.util.spec_from_loader(name, self)

    def create_module(self, spec):
        module = types.ModuleType(spec.name)
        module.__path__ = []  # a package, so that its sub-modules are stubs too
        module.__getattr__ = lambda name: types.ModuleType(name)
        return module

    def exec_module(self, module):
        pass


def check(path):
    spec = importlib.util.spec_from_file_location("kx_under_test", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    expected = Path(path).with_name("signatures.txt").read_text(encoding="utf-8").splitlines()
    for line in expected:
        name, _, names = line.partition(":")
        wanted = [n.strip() for n in names.split(",") if n.strip()]
        function = getattr(module, name.strip(), None)
        if function is None:
            return f"{path}: no function {name.strip()}"
        got = list(inspect.signature(function).parameters)
        if got != wanted:
            return f"{path}: {name.strip()} takes {got}, not {wanted}"
    return None


def main():
    sys.meta_path.append(_Stubs())
    failed = False
    for path in sys.argv[1:]:
        problem = check(path)
        if problem:
            print(problem)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
