/*
 * Converts the progress record to and from JSON by handing its Fields list to the shared record
 * functions.
 */
#include "game/data/data_store_dive.h"

using RuraDARizoravor::Data::Json;
using RuraDARizoravor::Data::JsonRecordReader;

Json ToJson(const DataStoreDive& record) {
  return RuraDARizoravor::Data::WriteRecord(record);
}

void FromJson(const Json& json, DataStoreDive& record) {
  RuraDARizoravor::Data::ReadRecord(JsonRecordReader(json, ""), record);
}
