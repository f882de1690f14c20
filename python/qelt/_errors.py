"""The calculator's errors, one class for each of qelt-calc's exit statuses."""

import re


class QeltError(Exception):
    """A request the calculator refuses. ``status`` is qelt-calc's exit
    status for the same fault (1 or 2); the message is the program's, one
    line a fault."""

    status = None

    def __init__(self, message, status=None):
        super().__init__(message)
        if status is not None:
            self.status = status

    @property
    def messages(self):
        """The faults, one line each."""
        return str(self).split("\n")


class BadInput(QeltError, ValueError):
    """A bad argument or file (qelt-calc's exit status 1)."""

    status = 1


class UnknownSpecies(QeltError, LookupError):
    """An unknown, ambiguous or unsupported species (exit status 2).

    ``suggestions``: the names the messages offer, in order ("calcitee: did
    you mean calcite?" gives ["calcite"]; "CO2 is CO2(aq) or CO2(g): add the
    state" gives both).
    For an unsupported species, ``table`` holds the results, whose rows that
    need it are left empty."""

    status = 2
    table = None

    @property
    def suggestions(self):
        out = []
        for line in self.messages:
            found = re.search(r": did you mean (.*)\?$", line)
            if found is None:
                found = re.search(r": no species in state \S+; there is (.*)$", line)
            if found is None:
                # Ambiguous: "CO2 is CO2(aq) or CO2(g): add the state".
                found = re.search(r" is (.*): (?:add the state|write one of these)$", line)
            if found is None:
                found = re.search(r": the catalogue writes it (.*)$", line)
            if found is not None:
                out += re.split(r", | or ", found.group(1))
        return out


class UnbalancedReaction(QeltError, ValueError):
    """A reaction whose elements or charge do not balance (exit status 2);
    ``unbalanced=True`` computes it all the same, with a warning."""

    status = 2


for _cls in (QeltError, BadInput, UnknownSpecies, UnbalancedReaction):
    _cls.__module__ = "qelt"
