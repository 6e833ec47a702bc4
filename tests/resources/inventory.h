#ifndef TESTS_RESOURCES_INVENTORY_H
#define TESTS_RESOURCES_INVENTORY_H

// The totals of snapHost's embedded collections, stated once for the tests that rely on them
// (scripts/gen-resources prints the same counts for what it writes).
constexpr int kPictureCount = 489;
constexpr int kTableSize = 156808;  // bytes of translation.xml, byte-order mark included
constexpr int kTableEntries = 939;
constexpr int kDistinctKeys = 931;

#endif  // TESTS_RESOURCES_INVENTORY_H
