# Imposes tone contours by pitch-synchronous overlap-add and changes lengths, for a table of
# syllables with the columns in, out, duration (length factor) and t1 f1 ... t5 f5: contour points
# as time within the voiced part (0 to 1) and pitch in Hz, unused points with t below 0.
form Impose tone contours
  sentence list_file
endform
jobs = Read Table from tab-separated file: list_file$
n = Get number of rows
for k to n
  selectObject: jobs
  in$ = Get value: k, "in"
  out$ = Get value: k, "out"
  factor = Get value: k, "duration"
  sound = Read from file: in$
  dur = Get total duration
  pitch = To Pitch: 0.01, 75, 600
  frames = Get number of frames
  on = 0
  off = dur
  found = 0
  for i to frames
    v = Get value in frame: i, "Hertz"
    if v <> undefined
      t = Get time from frame number: i
      if found = 0
        on = t
        found = 1
      endif
      off = t
    endif
  endfor
  selectObject: sound
  manipulation = To Manipulation: 0.01, 75, 600
  tier = Create PitchTier: "contour", 0, dur
  for p to 5
    selectObject: jobs
    rt = Get value: k, "t" + string$(p)
    hz = Get value: k, "f" + string$(p)
    if rt >= 0
      selectObject: tier
      Add point: on + rt * (off - on), hz
    endif
  endfor
  lengths = Create DurationTier: "length", 0, dur
  Add point: 0, factor
  selectObject: manipulation, tier
  Replace pitch tier
  selectObject: manipulation, lengths
  Replace duration tier
  selectObject: manipulation
  result = Get resynthesis (overlap-add)
  Save as WAV file: out$
  removeObject: sound, pitch, manipulation, tier, lengths, result
endfor
