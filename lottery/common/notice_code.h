#pragma once
// The codes of the lottery programs' notification box: what a load, an entry
// or a file command leaves for the box to say.
namespace lottery {

enum class NoticeCode {
  None = 0,
  NoRoom = 1,           // "No room for more data files"
  LoadError = 2,        // "Error in loading data files"
  NoFileLoaded = 3,     // "No file has been loaded "
  FileMissing = 4,      // "File does not exist "
  DuplicateNumber = 5,  // "Duplicate number entry"
  Posting = 6,          // "Posting ticket entry to datafile"
  OlderFile = 7,        // "It appears that you have an older data file - Convert it."
  AboveHighest = 8,     // "Whoops! You've entered a number higher than the highest number."
};

}  // namespace lottery
