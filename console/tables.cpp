#include "console/tables.hpp"

namespace qelt {

FileUnitsTable FileUnits;
PTGridTable PTGrid;
GridSelectionTable GridSelection;
IonDataTable IonData;
GasDataTable GasData;
SpeciesNamesTable SpeciesNames;
WaterBornTable WaterBorn;
FreeEnergiesTable FreeEnergies;
ReactionSpeciesTable ReactionSpecies;
MineralRecordTable MineralRecord;

void reset_tables() {
    FileUnits = {};
    PTGrid = {};
    GridSelection = {};
    IonData = {};
    GasData = {};
    SpeciesNames = {};
    WaterBorn = {};
    FreeEnergies = {};
    ReactionSpecies = {};
    MineralRecord = {};
}

}  // namespace qelt
