// A further line of the graphics command list, for the program that shows a record added by one
// list line alone (no include guard: it is part of the list).
QOR_GRA_CMD(Probe)
