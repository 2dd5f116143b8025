// Placeholder translation unit of a deliverable that holds no code yet.
