// The clock program lives here.
