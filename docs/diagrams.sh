#!/bin/sh
# The README's three diagrams, as qelt-diagram draws them (the test suite
# draws them again and compares): docs/diagrams.sh build/release/tools/diagram/qelt-diagram
set -e
D=${1:-build/release/tools/diagram/qelt-diagram}
FE="Fe+2,Fe+3,FeOH+,FeOH+2,FeO+,HFeO2,FeO2-,FeO(aq),HFeO2-,hematite,magnetite"
"$D" --basis "Fe+2,H2O,H+,e-" --species "$FE" --activity aq=-6 -x pH=0:14 -y Eh=-1:1.2 -T 25 --svg docs/diagram_fe_25C.svg
"$D" --basis "Fe+2,H2O,H+,e-" --species "$FE" --activity aq=-6 -x pH=0:14 -y Eh=-1:1.2 -T 250 --svg docs/diagram_fe_250C.svg
"$D" --basis "Al+3,K+,SiO2(aq),H2O,H+" --species "gibbsite,kaolinite,muscovite,K-feldspar,pyrophyllite" \
    -x "SiO2(aq)=-6:-2" -y "K+=0:8" -T 25 --svg docs/diagram_kalsi_25C.svg
