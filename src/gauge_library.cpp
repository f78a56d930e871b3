// The gauge library is the module's sources linked whole; its only visible symbols are the two
// exported records of module/gauge.cpp.
