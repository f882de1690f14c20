// How many entries the data files, the water grid and a reaction hold.
#pragma once

namespace qelt {

constexpr int kMaxIons = 40;           // species index 1..40
constexpr int kMaxGases = 10;          // gas index 1..10
constexpr int kMaxTemperatures = 24;   // temperature index 1..24
constexpr int kMaxPressures = 5;       // pressure index 1..5
constexpr int kMaxReactionAqueous = 10;
constexpr int kMaxReactionGases = 8;
constexpr int kMaxReactionMinerals = 8;
constexpr int kMaxComponents = 40;    // components of VORNADEX.DAT
constexpr int kMaxSelected = 400;     // gas and mineral entries of VORNADEX.DAT the database mode holds

}  // namespace qelt
