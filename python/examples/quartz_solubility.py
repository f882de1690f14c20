"""Quartz solubility (quartz = SiO2(aq)): log K along the saturation curve
of water and at 1 and 5 kbar, plotted against temperature.

    python3 python/examples/quartz_solubility.py [OUTPUT.png]

writes docs/quartz_solubility.png by default. At 1 kbar the curve stops
near 620 degC, where water's density falls below 0.35 g/cm3 and the
aqueous model is not applied (status low-density)."""

import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import qelt  # noqa: E402

REACTION = "quartz = SiO2(aq)"


def main(output):
    # The saturation curve ends at the critical point (373.9 degC): the rows
    # past it are flagged no-psat and left NaN, which the plot leaves out.
    curves = {
        "saturation (psat)": qelt.reaction(REACTION, T=np.arange(0.0, 371.0, 5.0), P="psat"),
        "1 kbar": qelt.reaction(REACTION, T=np.arange(0.0, 801.0, 10.0), P="1kbar"),
        "5 kbar": qelt.reaction(REACTION, T=np.arange(0.0, 801.0, 10.0), P="5kbar"),
    }
    fig, ax = plt.subplots(figsize=(6.4, 4.4), dpi=100)
    for label, t in curves.items():
        ok = t["status"] == "ok"
        ax.plot(t["T"][ok], t["logK"][ok], label=label)
    ax.set_xlabel("T (°C)")
    ax.set_ylabel("log K")
    ax.set_title("Quartz solubility: quartz = SiO2(aq)")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    # The same bytes at every run: no date or software version in the file.
    fig.savefig(output, format="png", metadata={"Software": None})
    plt.close(fig)
    return curves


if __name__ == "__main__":
    default = Path(__file__).resolve().parents[2] / "docs" / "quartz_solubility.png"
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    main(out)
    print(out)
